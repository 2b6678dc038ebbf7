#pragma once
// An authoring fault: the scene lacks an object, a component or a frame that the code names.
// It is thrown by lookups and caught by the engine at the boundary of the running handler,
// which logs one line and lets the scene go on. Only this type is caught there: any other
// exception is a fault in the code, not in the scene, and passes on.
#include <stdexcept>
#include <string>

namespace sky {

class AuthoringFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sky
