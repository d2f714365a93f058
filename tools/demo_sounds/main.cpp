// kotowaza-demo-sounds OUTDIR: writes the effect sounds of the demo installation.
#include "tools/demo_sounds/effects.h"
#include "tools/demo_sounds/wav_file.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kotowaza-demo-sounds OUTDIR\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qUtf8Printable(out.path()));
        return 1;
    }
    // Plenty for short effects, and half the size of CD quality.
    constexpr int SampleRate = 22050;
    for (const Effect &effect : demoEffects()) {
        const QString path = out.filePath(effect.fileName);
        if (!writeWav(path, render(effect.tones, SampleRate, effect.peak), SampleRate)) {
            std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
            return 1;
        }
    }
    return 0;
}
