// A WAV file of signed 16-bit mono samples, written as the audio arrives.
#include "platform/headless/wav_writer.h"
#include <cerrno>
#include <cstring>

namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint64_t kMaxData = 0xFFFFFFFFu - kHeaderBytes;  // what a RIFF size can say

void put_u32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void put_u16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

}  // namespace

bool WavWriter::open(const std::string& path, std::string& error) {
  close();
  if (!output_open(out_, path)) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  data_bytes_ = 0;
  failed_ = !write_header();  // a placeholder until the sizes are known
  return true;
}

void WavWriter::write(const uint8_t* bytes, size_t n) {
  if (out_.file == nullptr || failed_) return;
  if (data_bytes_ + n > kMaxData) n = size_t(kMaxData - data_bytes_);  // the format's limit
  if (n == 0) return;
  if (!output_put(out_, bytes, n)) failed_ = true;
  data_bytes_ += n;
}

bool WavWriter::write_header() {
  uint8_t h[kHeaderBytes];
  std::memcpy(h, "RIFF", 4);
  put_u32(h + 4, uint32_t(36 + data_bytes_));
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put_u32(h + 16, 16);         // size of the format chunk
  put_u16(h + 20, 1);          // PCM
  put_u16(h + 22, 1);          // mono
  put_u32(h + 24, rate_);
  put_u32(h + 28, rate_ * 2);  // bytes per second
  put_u16(h + 32, 2);          // bytes per sample frame
  put_u16(h + 34, 16);         // bits per sample
  std::memcpy(h + 36, "data", 4);
  put_u32(h + 40, uint32_t(data_bytes_));
  std::FILE* f = out_.file;
  const bool ok = std::fseek(f, 0, SEEK_SET) == 0 && output_put(out_, h, sizeof h) && std::fseek(f, 0, SEEK_END) == 0;
  if (!ok && out_.write_errno == 0) out_.write_errno = errno != 0 ? errno : EIO;  // a seek's flush failed
  return ok;
}

bool WavWriter::close() {
  if (out_.file == nullptr) return true;
  bool ok = !failed_ && write_header();
  return output_commit(out_, ok);
}
