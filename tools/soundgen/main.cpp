// soundgen: synthesizes every sound of the game and writes them as MP3 files.
//   soundgen --out <assets folder> [--stamp <file>] [--only <file name>] [--manifest <file>]
// --manifest lists every sound ("sound NAME" a line) for the art set's manifest.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "tools/soundgen/encode.h"
#include "tools/soundgen/sounds.h"

namespace {
// 1 dB under full scale, measured on the decoded file.
const double kMaxPeak = std::pow(10.0, -1.0 / 20.0);
}  // namespace

// Exits with 2 for bad arguments or an unmatched --only name, with 1 when the folder, a sound, the
// manifest or the stamp cannot be written, and with 0 otherwise.
int main(int argc, char** argv) {
    std::string out, stamp, only, manifest;
    // Options come in name and value pairs, so the loop stops short of a lone last argument. The
    // parity test below rejects that case: `--out a --stamp` makes argc 4, which is even.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--stamp"))
            stamp = argv[i + 1];
        else if (!std::strcmp(argv[i], "--only"))
            only = argv[i + 1];
        else if (!std::strcmp(argv[i], "--manifest"))
            manifest = argv[i + 1];
        else {
            eng::log("soundgen: unknown option %s", argv[i]);
            return 2;
        }
    }
    if (out.empty() || argc % 2 == 0) {
        eng::log("usage: soundgen --out <folder> [--stamp <file>] [--only <name>] [--manifest <file>]");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        eng::log("soundgen: cannot create %s: %s", out.c_str(), ec.message().c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    int failures = 0, written = 0;
    for (const snd::SoundRecipe& s : snd::allSounds()) {
        if (!only.empty() && only != s.file) continue;
        const auto mp3 = snd::encodeMp3WithHeadroom(s.make(), s.kbps, kMaxPeak, s.file);
        if (mp3.empty() || !eng::writeFileAtomically(out + "/" + s.file, mp3)) {
            eng::log("soundgen: %s not written", s.file);
            // One failed sound does not stop the rest; the count decides the exit code after the
            // loop.
            ++failures;
            continue;
        }
        ++written;
    }
    // A sound that matched but failed has raised `failures`, so it is not reported here as an
    // unknown name.
    if (!only.empty() && written == 0 && failures == 0) {
        eng::log("soundgen: no sound named %s", only.c_str());
        return 2;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soundgen: %d sounds in %.2f s\n", written, secs);
    // Leaving here keeps the manifest and the stamp as they were after a failed run.
    if (failures) return 1;
    if (!manifest.empty() && only.empty()) {
        std::string list;
        for (const snd::SoundRecipe& s : snd::allSounds()) list += std::string("sound ") + s.file + "\n";
        if (!eng::writeFileAtomically(manifest, list.data(), list.size())) return 1;
    }
    // Written last, so a new stamp implies that the selected sounds, and the manifest if one was
    // due, are already on disk.
    if (!stamp.empty() && !eng::writeFileAtomically(stamp, "ok\n", 3)) return 1;
    return 0;
}
