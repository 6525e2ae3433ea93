// A validator that keeps a typed text within a table field's width in Shift-JIS bytes.
#pragma once

#include <QValidator>

class SjisLimitValidator : public QValidator {
public:
    SjisLimitValidator(int bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}
    State validate(QString& input, int& pos) const override;

private:
    int bytes_;
};
