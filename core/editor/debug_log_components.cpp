/*
 * Each handler writes one info line when its callback runs, using ToString() for identification.
 */
#include "core/editor/debug_log_components.h"

#include "engine/log/log.h"

namespace UniEditor {

void Debug_LogWhenEnabled::OnEnable() { engine::Log::Info("On Enable : " + ToString()); }

void Debug_LogWhenDisabled::OnDisable() { engine::Log::Info("On Disable : " + ToString()); }

}  // namespace UniEditor
