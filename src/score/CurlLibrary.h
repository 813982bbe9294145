#pragma once
// libcurl, loaded when the first score transfer starts rather than with the
// program: it and the libraries it pulls in (TLS, Kerberos, LDAP, SSH...)
// would otherwise be loaded and relocated at every start, for a service
// that most sessions never use. Only this layer knows the library is loaded
// by hand; the transfer calls through the table below.
#include <curl/curl.h>

#include <string>

// The functions the score transfer uses, read from the loaded library.
struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    void (*global_cleanup)() = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* handle) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* handle) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* handle) = nullptr;
    CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
    CURLMcode (*multi_poll)(CURLM* multi, struct curl_waitfd extra[], unsigned count, int timeoutMs,
                            int* ready) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM* multi) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;
};

// Loads the named library (once a process for each name; it stays loaded)
// and reads its functions. nullptr when it cannot be loaded or lacks one of
// them; why then says what went wrong, naming the library.
const CurlLibrary* loadCurlLibrary(const std::string& name, std::string& why);
