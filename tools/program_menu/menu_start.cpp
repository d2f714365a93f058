/*
 * Turns the instance check into an exit code, catching FileError here so that main needs no
 * handler.
 */
#include "tools/program_menu/menu_start.h"

#include "platform/file_error.h"
#include "platform/messages.h"

std::optional<int> menuMustEnd(const std::function<bool()> &previousInstanceRunning)
{
    try {
        if (previousInstanceRunning()) return 0;
    } catch (const platform::FileError &error) {
        platform::stopOnFileError(error);
        return 1;
    }
    return std::nullopt;
}
