#pragma once
// The interface of an analytics adapter.
#include <string>

#include "platform/core/Component.h"

class CorvaneTrackerTemplate : public kz::Component {
 public:
  static constexpr const char* kDefaultChannelID = "lentro8";

  virtual void Init() {}
  virtual std::string GetChannelID() { return kDefaultChannelID; }
  virtual void RecordUser() {}
  virtual void RecordServer(std::string serverName) {}

 protected:
  // Only a service's adapter is made; the template itself is abstract.
  CorvaneTrackerTemplate() = default;
};
