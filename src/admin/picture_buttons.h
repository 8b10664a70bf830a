#pragma once

#include "framework/fields/item.h"

namespace tarvo::admin {

/// The confirm and leave pictures at the foot of an administration dialog. Confirm runs
/// `confirm`, which closes the dialog when it is done, or not; leave closes it.
inline Item pictureButtons(Rule confirm)
{
    return Strip{spacer(), button("", std::move(confirm)).icon("ok").named("ok").tip("確定"),
                 button("", [](Entry& e) { e.close(); }).icon("close").named("cancel").tip("離開").cancels()};
}

} // namespace tarvo::admin
