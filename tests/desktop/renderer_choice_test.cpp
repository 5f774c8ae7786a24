// Which renderer the window asks SDL for, from the GPU devices a machine has.
#include "desktop/renderer_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/media-support/temp_dir.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

TEST(RendererChoice, SoftwareOnlyWhenNoGpuDeviceAndNoDriverAsked) {
    struct Case {
        const char* label;
        const char* asked;
        // An empty list and a list holding one null differ: the first makes an empty folder, the
        // second leaves the folder out.
        std::vector<const char*> devices;  // files under the folder; null: no folder at all
        RendererChoice want;
    };
    // A non-empty driver name wins over whatever the folder holds, while an empty one counts as
    // unset. Entries such as "by-path" are not devices, so that folder is treated like an empty
    // one.
    const Case cases[] = {
        {"no folder", nullptr, {nullptr}, RendererChoice::Software},
        {"empty folder", nullptr, {}, RendererChoice::Software},
        {"only links by path", nullptr, {"by-path"}, RendererChoice::Software},
        {"a card", nullptr, {"card0"}, RendererChoice::SdlDefault},
        {"a render node", nullptr, {"by-path", "renderD128"}, RendererChoice::SdlDefault},
        {"a driver asked for", "software", {"card0"}, RendererChoice::SdlDefault},
        {"a driver asked for, no GPU", "opengl", {nullptr}, RendererChoice::SdlDefault},
        {"an empty driver name", "", {}, RendererChoice::Software},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::testing_support::TempDir tmp;
        const std::string dri = tmp.file("dri");
        // The emptiness test must come first, since devices[0] does not exist in an empty list.
        if (c.devices.empty() || c.devices[0]) {
            fs::create_directory(dri);
            // Ordinary one-byte files stand in for device nodes, so these cases hold only while
            // the choice goes by the names and not by the kind of file.
            for (const char* d : c.devices) std::ofstream(dri + "/" + d).put('\n');
        }
        EXPECT_EQ(chooseRenderer(c.asked, dri), c.want);
    }
}

TEST(RendererChoice, AFileInPlaceOfTheFolderMeansNoGpu) {
    eng::testing_support::TempDir tmp;
    std::ofstream(tmp.file("dri")).put('\n');
    EXPECT_EQ(chooseRenderer(nullptr, tmp.file("dri")), RendererChoice::Software);
}

TEST(RendererChoice, SoftwareWhenTheOpenGlItGotDrawsOnTheCpu) {
    struct Case {
        const char* asked;
        const char* glRenderer;
        RendererChoice want;
    };
    // Matching ignores case, as "LLVMPIPE" shows. The Radeon name contains "LLVM 15.0.6" though it
    // is real hardware, so finding "LLVM" alone must not lead to Software. A driver asked for by
    // name is kept even when it draws on the CPU.
    const Case cases[] = {
        {nullptr, "llvmpipe (LLVM 15.0.6, 256 bits)", RendererChoice::Software},
        {nullptr, "softpipe", RendererChoice::Software},
        {nullptr, "Software Rasterizer", RendererChoice::Software},
        {nullptr, "Mesa swrast", RendererChoice::Software},
        {nullptr, "LLVMPIPE", RendererChoice::Software},
        {"", "llvmpipe (LLVM 15.0.6, 256 bits)", RendererChoice::Software},
        {nullptr, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererChoice::SdlDefault},
        {nullptr, "AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)",
         RendererChoice::SdlDefault},
        {nullptr, "NVIDIA GeForce GTX 1050/PCIe/SSE2", RendererChoice::SdlDefault},
        {nullptr, "", RendererChoice::SdlDefault},  // no name read: keep what SDL chose
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", RendererChoice::SdlDefault},
    };
    for (const Case& c : cases) {
        // Building a std::string from a null pointer is undefined, so an unset driver gets a
        // readable label first.
        SCOPED_TRACE(std::string(c.asked ? c.asked : "(unset)") + " / " + c.glRenderer);
        EXPECT_EQ(chooseAfterGl(c.asked, c.glRenderer), c.want);
    }
}

}  // namespace
}  // namespace desk
