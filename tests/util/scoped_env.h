#pragma once

#include <cstdlib>

namespace tolva {

// An environment variable set for as long as this lives, then removed:
// what the programs' test seams read, for this process and those it starts.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
#ifdef _WIN32
        _putenv_s(name, value);
#else
        ::setenv(name, value, 1);
#endif
    }
    ~ScopedEnv() {
#ifdef _WIN32
        _putenv_s(m_name, "");
#else
        ::unsetenv(m_name);
#endif
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
};

}  // namespace tolva
