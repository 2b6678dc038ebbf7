#pragma once
// Which engine Platform::running() answers with: each engine names itself whenever it is
// driven, and takes itself away when it goes.
namespace sky {

class Platform;

void markRunning(Platform& platform);
// Nothing runs any more if `platform` was the running one.
void forgetRunning(const Platform& platform);

}  // namespace sky
