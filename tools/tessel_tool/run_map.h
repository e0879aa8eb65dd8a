#pragma once

#include <memory>
#include <string>

#include "mapper/session/map_session.h"

namespace tessel {
class TMUDForm;
}

// The map of "tessel-tool run --map FILE": the mapper turned on, a zone file
// (read and written where it lies) or a master map (with its zones in the
// "Maps" folder beside it) as the session's map.
std::unique_ptr<tessel::MapSession> AttachMap(tessel::TMUDForm& session, const std::string& file);
