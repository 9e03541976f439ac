#include "drawing/hand_back_writer.h"

namespace tolva {

HandBackText MarkedFileText(std::string_view, const TJGdata&) { return {}; }

HandBackText ClosedFileText(std::string_view, const TJGdata&, const std::vector<EndPointMove>&, int, int) { return {}; }

HandBackResult WriteHandBack(const std::u16string&, const HandBackText&) { return {}; }

}  // namespace tolva
