#pragma once

#include <QCoroTask>
#include <QString>

// The running application's build number, as text exactly as the build set it (CMake's QUILLORA_BUILD_NUMBER,
// which also becomes the bundle version on macOS).
QCoro::Task<QString> buildNumber();
