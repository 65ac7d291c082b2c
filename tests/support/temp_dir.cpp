// A temporary directory that removes itself and everything in it when it goes out of scope.
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tarnwick-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
  // buffer; path_ takes the finished name from it.
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("TempDir: mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);  // never throw from a destructor
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

bool TempDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

// Goes through the byte version, which opens in binary mode, so line ends reach the disk
// unchanged.
bool TempDir::write(const std::string& name, const std::string& text) const {
  return write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  // A file that cannot be opened gives the same empty result as an empty file; a test that must
  // tell them apart needs another check.
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDir::remove(const std::string& name) const {
  // With the error code no failure throws, whether the file is absent or cannot be removed.
  std::error_code ec;
  fs::remove(file(name), ec);
}
