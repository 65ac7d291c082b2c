// A temporary directory that removes itself and everything in it when it goes out of scope.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;
  // Writes (or replaces) a file in the directory; returns false if it cannot be written.
  bool write(const std::string& name, const std::vector<uint8_t>& bytes) const;
  bool write(const std::string& name, const std::string& text) const;
  // The bytes of a file in the directory; empty if it cannot be read.
  std::vector<uint8_t> read(const std::string& name) const;
  // Removes one file of the directory (no error if it does not exist).
  void remove(const std::string& name) const;

 private:
  std::string path_;
};
