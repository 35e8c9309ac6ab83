// The class-name mapping rows a skin data component starts with: "class=kind"
// lines naming controls of other libraries and the standard control kind
// each is skinned as.
#pragma once

#include <string>
#include <vector>

namespace skin {

std::vector<std::string> DefaultSkin3rd();

}  // namespace skin
