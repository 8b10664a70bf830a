#pragma once

#include "platform/values/error.h"

namespace tarvo {

/// A file could not be read or written. Inside a Transaction, nothing has been stored.
class StorageError : public Error {
public:
    using Error::Error;
};

} // namespace tarvo
