// OpenSSL does the cryptography; this file only shapes its results as text.
#include "server/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace lumo::server {

// The result is raw bytes and may contain zeros, so use its size and pass it through Hex or
// Base64Url before it becomes text.
std::string Crypto::RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  // RAND_bytes reports success with exactly 1; its failures are 0 or a negative value, so a test
  // for non-zero would let some through.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("no secure random bytes available");
  return bytes;
}

std::string Crypto::Sha256Hex(std::string_view data) {
  // The buffer has room for OpenSSL's largest digest; length says how much was filled, here 32
  // bytes, or 64 hex digits.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return Hex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
           data.size(), digest, &length) == nullptr)
    throw std::runtime_error("HMAC-SHA-256 failed");
  return Hex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string Crypto::Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  // Reading each byte as unsigned keeps values from 0x80 up from becoming negative indexes. 0x2F
  // gives "2f".
  for (unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::string Crypto::Base64Url(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text;
  size_t i = 0;
  // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" becomes "TWFu". Writing i + 3 <=
  // size avoids size - 3, which would wrap for shorter input.
  for (; i + 3 <= bytes.size(); i += 3) {
    unsigned n = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    text += kAlphabet[n >> 18];
    text += kAlphabet[(n >> 12) & 63];
    text += kAlphabet[(n >> 6) & 63];
    text += kAlphabet[n & 63];
  }
  // One byte left gives two characters ("M" becomes "TQ") and two give three ("Ma" becomes "TWE");
  // the missing low bits are zero.
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned n = (unsigned char)bytes[i] << 16 | (rest == 2 ? (unsigned char)bytes[i + 1] << 8 : 0);
    text += kAlphabet[n >> 18];
    text += kAlphabet[(n >> 12) & 63];
    if (rest == 2) text += kAlphabet[(n >> 6) & 63];
  }
  return text;
}

}  // namespace lumo::server
