// A WAV file of signed 16-bit mono samples, written as the audio arrives.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include "platform/output_file.h"

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Starts the file; false with a reason when it cannot be written. It replaces the
  // target only when close() succeeds.
  bool open(const std::string& path, std::string& error);
  bool is_open() const { return out_.file != nullptr; }
  void set_rate(uint32_t rate) { rate_ = rate; }
  void write(const uint8_t* bytes, size_t n);
  // Writes the header with the final sizes and closes the file; false if a write failed.
  bool close();

 private:
  bool write_header();

  OutputFile out_;
  uint32_t rate_ = 44100;
  uint64_t data_bytes_ = 0;
  bool failed_ = false;
};
