// Verify stage: the Ed25519 signature over the archive's SHA-256 digest. Fails closed: a missing
// key, an unusable key, a missing signature and a bad signature are separate refusals.
#pragma once

#include <string>

#include "download.h"

namespace tervala::update {

/// Refusals before any byte is fetched: no key, a key that is not 32 bytes, no signature.
status check_verification_inputs(const std::string& public_key, const std::string& signature);

status verify_signature(const sha256_digest& digest, const std::string& signature,
                        const std::string& public_key);

}  // namespace tervala::update
