/*
 * Gives the notifications empty defaults, so an attachment overrides just those it needs.
 */
#include "engine/model/frame/attachment.h"

namespace aeolyx_engine_lib {

IAttachment::~IAttachment() = default;

void IAttachment::ClearCache(std::int32_t /*mode*/) {}

void IAttachment::StopWork() {}

}  // namespace aeolyx_engine_lib
