// Hashes, keyed hashes and unpredictable bytes for the leaderboard server, on OpenSSL's libcrypto.
#pragma once

#include <string>
#include <string_view>

namespace lumo::server {

class Crypto {
 public:
  // `count` bytes from the operating system's secure random source; throws std::runtime_error
  // when it cannot give them (a server must not hand out guessable tokens).
  static std::string RandomBytes(size_t count);
  // Lower-case hexadecimal SHA-256 of `data`.
  static std::string Sha256Hex(std::string_view data);
  // Lower-case hexadecimal HMAC-SHA-256 of `data` under `key`.
  static std::string HmacSha256Hex(std::string_view key, std::string_view data);
  static std::string Hex(std::string_view bytes);
  // URL-safe base64 without padding (RFC 4648, section 5).
  static std::string Base64Url(std::string_view bytes);
};

}  // namespace lumo::server
