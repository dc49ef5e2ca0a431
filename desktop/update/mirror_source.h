// An update source that walks a list of mirrors: what the update manager needs beyond
// update_source to ask the mirrors one after another and to retry a download elsewhere.
#pragma once

#include <string>

#include "../shell/updater.h"

namespace tervala::update {

class mirror_source : public update_source {
 public:
  /// True while some mirror has not been asked yet.
  virtual bool has_remaining() const = 0;
  /// When not empty, only a manifest of exactly this version is accepted from now on.
  virtual void set_required_version(std::string version) = 0;
};

}  // namespace tervala::update
