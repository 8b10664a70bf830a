#pragma once

namespace tarvo {

class Workstation;

/// The login form. True when a user has logged in and the workstation has that user's rights.
bool getpass(Workstation& ws);

} // namespace tarvo
