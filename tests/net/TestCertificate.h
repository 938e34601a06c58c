#pragma once

#include <string>

namespace tolvaris {

/// A fresh self-signed certificate and its key, in PEM, so that no key is kept in the repository.
struct TestCertificate {
    explicit TestCertificate(const std::string& hostName);

    std::string certificate;
    std::string privateKey;
};

} // namespace tolvaris
