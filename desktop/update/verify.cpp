/*
 * Checks a release signature in two stages: first that the key and signature are present and the
 * key decodes to the right size, then the cryptographic check over the digest bytes. The first
 * stage needs no digest, so it can run before there is an archive to hash.
 */
#include "verify.h"

#include <sodium.h>

#include "errors.h"
#include "streams.h"

namespace tervala::update {

status check_verification_inputs(const std::string& public_key, const std::string& signature) {
  if (public_key.empty()) return make_error(errors::no_key, "no update public key");
  bool ok_key = false;
  auto key = decode_base64(public_key, &ok_key);
  if (!ok_key || key.size() != crypto_sign_PUBLICKEYBYTES)
    return make_error(errors::bad_key, "update public key is not 32 bytes");
  if (signature.empty()) return make_error(errors::no_signature, "release has no signature");
  return ok();
}

status verify_signature(const sha256_digest& digest, const std::string& signature,
                        const std::string& public_key) {
  if (auto s = check_verification_inputs(public_key, signature); !s) return s;
  bool ok_key = false;
  bool ok_sig = false;
  // The check above already proved that the key decodes to full size, so ok_key is not tested
  // again.
  auto key = decode_base64(public_key, &ok_key);
  auto sig = decode_base64(signature, &ok_sig);
  // The library reads a fixed number of bytes through the bare pointer, so the length must be
  // settled first.
  if (!ok_sig || sig.size() != crypto_sign_BYTES)
    return make_error(errors::bad_signature, "release signature is malformed");
  if (sodium_init() < 0) return make_error(errors::bad_signature, "cannot verify signatures");
  if (crypto_sign_verify_detached(sig.data(), digest.data(), digest.size(), key.data()) != 0)
    return make_error(errors::bad_signature, "release signature does not verify");
  return ok();
}

}  // namespace tervala::update
