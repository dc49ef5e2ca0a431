// The build settings the update pipeline reads (fixed at build time).
#pragma once

namespace tervala::update::build {

extern const char* const app_name;
extern const char* const version;
extern const char* const target;
extern const char* const download_server;
extern const char* const feed_url;
extern const char* const public_key;
extern const char* const mirror_codehost_1;
extern const char* const mirror_codehost_2;

}  // namespace tervala::update::build
