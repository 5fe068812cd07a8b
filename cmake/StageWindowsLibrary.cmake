# cmake -DLIBRARY=png|jpeg -DSOURCE=<sources> -DBINARY=<build> -DDESTINATION=<folder> -P StageWindowsLibrary.cmake
#
# Copies one cross-built image library and the headers JUCE includes into DESTINATION/lib and
# DESTINATION/include (see WindowsBuild.cmake).

if (LIBRARY STREQUAL "png")
    file (COPY "${BINARY}/libpng16.a" DESTINATION "${DESTINATION}/lib")
    file (COPY "${SOURCE}/png.h" "${SOURCE}/pngconf.h" "${BINARY}/pnglibconf.h" DESTINATION "${DESTINATION}/include")
elseif (LIBRARY STREQUAL "jpeg")
    file (COPY "${BINARY}/libjpeg.a" DESTINATION "${DESTINATION}/lib")
    # JUCE defines JPEG_INTERNALS, so jpeglib.h also includes jpegint.h.
    file (COPY "${SOURCE}/jpeglib.h" "${SOURCE}/jmorecfg.h" "${SOURCE}/jerror.h" "${SOURCE}/jpegint.h"
          DESTINATION "${DESTINATION}/include")

    # JUCE includes jpeglib.h inside a namespace of its own and uses that namespace's boolean;
    # windows.h has already brought rpcndr.h, whose guard would drop the typedef from it. Both are
    # unsigned char, so the typedef is kept unconditionally.
    file (READ "${BINARY}/jconfig.h" config)
    string (REPLACE "#ifndef __RPCNDR_H__            /* don't conflict if rpcndr.h already read */\ntypedef unsigned char boolean;\n#endif"
                    "typedef unsigned char boolean;" kept "${config}")

    if (kept STREQUAL config)
        message (FATAL_ERROR "jconfig.h in ${BINARY} does not guard its boolean typedef as expected")
    endif()

    file (WRITE "${DESTINATION}/include/jconfig.h" "${kept}")
else()
    message (FATAL_ERROR "unknown library: ${LIBRARY}")
endif()
