#include "util/writebehind.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/tempdir.h"
#include "util/files.h"

namespace rokkel {
namespace {

using test::TempDir;

// Pieces kept by the caller and buffers lent by the writer reach the file in the order they were handed
// over, whatever the thread was doing at the time; buffers come back for reuse once written.
TEST(WriteBehind, WritesThePiecesInOrder) {
    TempDir dir;
    const std::string kept(300'000, 'k');
    std::string expected;
    {
        SafeFile file(dir.file("Out.bin"));
        WriteBehind out(file);
        for (int i = 0; i < 200; ++i) {
            const std::size_t size = static_cast<std::size_t>(i % 7) * 1000 + 1;
            char* buffer = out.buffer(size);
            std::memset(buffer, 'a' + i % 26, size);
            out.appendBuffer(size);
            expected.append(size, static_cast<char>('a' + i % 26));
            if (i % 5 == 0) {
                out.append(std::string_view(kept).substr(0, static_cast<std::size_t>(i) * 100));
                expected.append(kept, 0, static_cast<std::size_t>(i) * 100);
            }
            out.buffer(0);  // a buffer taken and handed back empty is free at once
            out.appendBuffer(0);
        }
        out.finish();
        file.commit();
    }
    EXPECT_TRUE(dir.read("Out.bin") == expected);
}

// Given up before finish(), the writer stops without writing what is left, and no file is made.
TEST(WriteBehind, GivenUpLeavesNoFile) {
    TempDir dir;
    const std::string kept(1'000'000, 'k');
    {
        SafeFile file(dir.file("Out.bin"));
        WriteBehind out(file);
        for (int i = 0; i < 50; ++i) out.append(kept);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // neither the file nor a temporary
}

}  // namespace
}  // namespace rokkel
