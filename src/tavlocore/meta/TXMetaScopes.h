#pragma once

namespace tavlocore {

// Where reference types and custom variables come from, as bits; scope 0
// asks for all of them. The built-in and external repositories are read-only.
enum TXMetaScope : int {
    kTXMetaScopeAll = 0,
    kTXMetaScopeBuiltInRepository = 2,
    kTXMetaScopeExternalRepository = 4,
    kTXMetaScopePersonalRepository = 8,
    kTXMetaScopeProject = 16,
};

inline bool metaScopeIncludes(int scope, int source)
{
    return scope == kTXMetaScopeAll || (scope & source) != 0;
}

} // namespace tavlocore
