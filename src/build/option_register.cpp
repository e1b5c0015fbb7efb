#include "build/option_register.h"

#include "core/text.h"
#include "core/workspace.h"

namespace trell {

std::string OptionRegisterName(const Workspace& ws) {
    const std::string pic = UpperCase(ws.PicType);
    if (pic == "16F627" || pic == "16F628" || pic == "16F83") return "OPTION";
    return "OPTION_REG";
}

}  // namespace trell
