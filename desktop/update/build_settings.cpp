/*
 * Gives the build settings their values from TERVALA_SETTING_ macros, which the build has to
 * define as strings; if one is undefined, compilation stops here instead of a setting staying
 * empty.
 */
#include "build_settings.h"

namespace tervala::update::build {

const char* const app_name = TERVALA_SETTING_APP_NAME;
const char* const version = TERVALA_SETTING_VERSION;
const char* const target = TERVALA_SETTING_TARGET;
const char* const download_server = TERVALA_SETTING_DOWNLOAD_SERVER;
const char* const feed_url = TERVALA_SETTING_UPDATE_FEED_URL;
const char* const public_key = TERVALA_SETTING_UPDATE_PUBLIC_KEY;
const char* const mirror_codehost_1 = TERVALA_SETTING_MIRROR_CODEHOST_1;
const char* const mirror_codehost_2 = TERVALA_SETTING_MIRROR_CODEHOST_2;

}  // namespace tervala::update::build
