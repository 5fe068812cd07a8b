#!/bin/sh
# The wine prefix of one test run, named by WINEPREFIX:
#   wine-prefix.sh create           makes it afresh, set up for unattended runs under Xvfb
#   wine-prefix.sh scale N cmd...   writes the plug-ins' Setting.xml with display scale N into the
#                                   prefix's user application-data folder, then runs cmd
#   wine-prefix.sh stop             ends wine's server and the programs it serves
set -eu
export WINEDEBUG=-all

case "$1" in
create)
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # No Mono or Gecko: nothing here needs them, and their installers would wait for a click.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init
    # JUCE 7.0.5 uses DXGI without checking that it is there: no 3D renderer, plain GDI windows.
    wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d no3d /f
    # A crash ends the program instead of opening a dialog that waits for a click.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    # %APPDATA% as a path of this system, for "scale".
    appdata="$(wine cmd /c echo '%APPDATA%' | tr -d '\r')"
    winepath -u "$appdata" > "$WINEPREFIX/kadro-appdata"
    wineserver -w
    # The server and the programs it starts with the first client (explorer, services) inherit
    # that client's output, and ctest waits for a test's output to close: started here, apart from
    # any test and kept for the run, they hold none. "stop" ends them; the persistence limit is for
    # a run that is cut short.
    wineserver -p600 < /dev/null > /dev/null 2>&1
    wine cmd /c exit < /dev/null > /dev/null 2>&1
    ;;
scale)
    data_folder="$(cat "$WINEPREFIX/kadro-appdata")/Velmora/Kadro"
    mkdir -p "$data_folder"
    printf '<Setting Scaling="%s"/>\r\n' "$2" > "$data_folder/Setting.xml"
    shift 2
    exec "$@"
    ;;
stop)
    wineserver -k || true
    wineserver -w
    ;;
*)
    echo "usage: wine-prefix.sh create|scale N command...|stop" >&2
    exit 2
    ;;
esac
