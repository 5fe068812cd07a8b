#pragma once

// The VST 2.4 bank-file layout ("fxb"), as far as a VST3 plug-in that replaces a VST 2.4 plug-in
// needs it to wrap the VST 2.4 state chunk in its own state stream. Written from the published
// layout of VST 2.4 bank files; every multi-byte field is stored big-endian on disk.
//
// This header is included inside a namespace by JUCE's VST3 client, so it includes nothing and
// uses only built-in types (int is 32 bits on every platform the plug-in builds for).

#define VST_FXSTORE_FOURCC(a, b, c, d) \
    ((int) (((unsigned) (a) << 24) | ((unsigned) (b) << 16) | ((unsigned) (c) << 8) | (unsigned) (d)))

enum
{
    cMagic           = VST_FXSTORE_FOURCC ('C', 'c', 'n', 'K'),  // every bank or program file
    fMagic           = VST_FXSTORE_FOURCC ('F', 'x', 'C', 'k'),  // program of parameter values
    bankMagic        = VST_FXSTORE_FOURCC ('F', 'x', 'B', 'k'),  // bank of parameter programs
    chunkPresetMagic = VST_FXSTORE_FOURCC ('F', 'P', 'C', 'h'),  // program holding an opaque chunk
    chunkBankMagic   = VST_FXSTORE_FOURCC ('F', 'B', 'C', 'h')   // bank holding an opaque chunk
};

// A bank: a 156-byte header followed by either programs or, as here, one opaque chunk with its
// size. The chunk data starts at byte 160.
struct fxBank
{
    int chunkMagic;       // cMagic
    int byteSize;         // size of this bank after the first 8 bytes
    int fxMagic;          // bankMagic or chunkBankMagic
    int version;          // 1, or 2 with currentProgram
    int fxID;             // the plug-in's unique ID
    int fxVersion;        // the plug-in's version
    int numPrograms;
    int currentProgram;   // version 2 only
    char future[124];     // reserved, zero

    union
    {
        struct
        {
            int size;     // chunk size in bytes
            char chunk[8];// chunk data, of variable length
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "the bank layout needs 32-bit fields");

#undef VST_FXSTORE_FOURCC
