#pragma once

#include <QtQml/qqmlregistration.h>
#include <QValidator>

// Bank card fields: every edit is rewritten in groups of four (StringSplitUtil::splitStr).
class SplitFormatter : public QValidator {
    Q_OBJECT
    QML_ELEMENT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};
