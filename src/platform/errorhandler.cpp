/*
 * Runs a command inside a catch boundary that turns Error, allocation failure and other standard
 * exceptions into the error box.
 */
#include "platform/errorhandler.h"

#include <exception>
#include <new>

#include "platform/dialogs.h"
#include "util/error.h"

namespace rokkel {

bool runCommand(Dialogs& dialogs, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const Error& error) {
        dialogs.showError(error.what());
    } catch (const std::bad_alloc&) {
        dialogs.showError("Out of memory");
    } catch (const std::exception& error) {
        dialogs.showError(error.what());
    }
    return false;
}

}  // namespace rokkel
