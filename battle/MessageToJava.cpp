/*
 * Forwards each event name to one host pointer shared by the whole program, which must be detached
 * before its host is destroyed.
 */
#include "battle/MessageToJava.h"

#include "core/GameSetting.h"
#include "engine/core/Host.h"

namespace {
engine::Host* gHost = nullptr;
}

void MessageToJava::AttachHost(engine::Host* host) { gHost = host; }
engine::Host* MessageToJava::host() { return gHost; }

void MessageToJava::CallToJava(const std::string& name) {
  if (GameSetting::isTest || !gHost) return;
  gHost->Call(name, 0);
}
