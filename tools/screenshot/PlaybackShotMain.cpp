#include <QApplication>
#include <cstdio>

#include "PlaybackShot.h"
#include "ToolStartUp.h"

// tavo900-screenshot-playback OUTPUT.png: a picture of the main window playing
// back a file it has just recorded from the simulated unit.
int main(int argc, char** argv) {
    ToolStartUp::InstallQuietMessages();
    ToolStartUp::UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavo900-screenshot-playback OUTPUT.png\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    PlaybackShot shot;
    if (!shot.Save(path)) {
        std::fprintf(stderr, "tavo900-screenshot-playback: %s\n", qPrintable(shot.Error()));
        return 1;
    }
    std::printf("saved %s\n", qPrintable(path));
    return 0;
}
