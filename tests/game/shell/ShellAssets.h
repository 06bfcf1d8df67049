#pragma once
// A storage folder and an application folder of the shell's own files for one headless run:
// the menu's pictures, its click and music, and the folders a game start loads.

#include "engine/support/TempAssetDir.h"

namespace shelltest {

struct ShellAssets {
    enginetest::TempAssetDir storage;
    enginetest::TempAssetDir app;

    ShellAssets()
    {
        app.writePng("Mainbg.jpg", 1280, 960, 0xFF204060);
        app.writePng("Logo.png", 501, 200, 0xFFE0C080);
        app.writeWav("hudhit.mp3", 40);
        app.writeWav("Music.mp3", 400);
        for (const char* folder : {"snds/barebones", "snds/rest"})
            app.writeWav(std::string(folder) + "/bubblepop.wav", 40);
    }
};

} // namespace shelltest
