// The depth of nested modal loops: every modal dialog, message box and popup menu runs one.
#pragma once

/// `ModalDepth`: how many modal loops are running inside one another now.
int ModalDepth();

/// Counts one modal loop for as long as it lives.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};
