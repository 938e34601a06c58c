/*
 * Builds a short-lived P-256 certificate for one host name with OpenSSL and signs it with its own
 * key. The constructor fills in the X509 fields, signs last because the signature covers them,
 * then has ToPem render certificate and key as text.
 */
#include "TestCertificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace tolvaris {
namespace {

template <class Write>
std::string ToPem(Write write) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    write(memory.get());
    char* text = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &text);
    // The bytes belong to the BIO, so the string copies them before `memory` frees it.
    return {text, static_cast<std::size_t>(size)};
}

} // namespace

TestCertificate::TestCertificate(const std::string& hostName) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), X509_free);
    X509_set_version(x509.get(), X509_VERSION_3);
    // Starting an hour in the past tolerates clocks that disagree a little.
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
    X509_set_pubkey(x509.get(), key.get());

    X509_NAME* name = X509_get_subject_name(x509.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Test"), -1, -1, 0);
    X509_set_issuer_name(x509.get(), name);

    X509_EXTENSION* host = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, ("DNS:" + hostName).c_str());
    X509_add_ext(x509.get(), host, -1);
    // X509_add_ext stored a duplicate, so this one is still ours to free.
    X509_EXTENSION_free(host);
    X509_sign(x509.get(), key.get(), EVP_sha256());

    certificate = ToPem([&](BIO* out) { PEM_write_bio_X509(out, x509.get()); });
    privateKey =
        ToPem([&](BIO* out) { PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
}

} // namespace tolvaris
