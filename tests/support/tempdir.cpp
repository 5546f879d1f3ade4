/*
 * Gives each test its own folder under the system temp directory, creating it on construction and
 * deleting it with its contents on destruction. Files are written and read whole in binary mode.
 * samplesDir yields the configured sample-table folder, or an empty path when that folder does not
 * exist.
 */
#include "support/tempdir.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

namespace rokkel::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device entropy;
    // The random number alone could repeat, so the process-wide counter keeps two folders made in
    // one run apart.
    path_ = fs::temp_directory_path() /
            ("rokkel-test-" + std::to_string(entropy()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing if removal fails.
    fs::remove_all(path_, ec);
}

fs::path TempDir::write(std::string_view name, std::string_view bytes) const {
    fs::path p = file(name);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string TempDir::read(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::exists(std::string_view name) const {
    return fs::exists(file(name));
}

fs::path samplesDir() {
    fs::path dir = ROKKEL_SAMPLES_DIR;
    std::error_code ec;
    return fs::is_directory(dir, ec) ? dir : fs::path();
}

}  // namespace rokkel::test
