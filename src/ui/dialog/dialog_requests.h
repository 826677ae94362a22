#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QStringList>
#include <QVariant>

class DialogSession;

// A dialog a page declares: it opens over the window of the item it is declared in and
// answers through its own signals, so the page binds the answer as a signal handler. One
// dialog at a time per declaration; the page going takes its open dialog with it, and a
// session's end closes it without an answer (as every dialog of Dialogs).
class DialogRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base of the dialog requests")
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)
public:
    explicit DialogRequest(QObject* parent = nullptr);
    ~DialogRequest() override;

    bool showing() const { return m_current != nullptr; }

signals:
    void showingChanged();

protected:
    // Opens `file` of the dialog folder; false when it is already showing or cannot open.
    bool show(const QString& file, QVariantMap properties);
    // The dialog's result: invalid when it was closed without one.
    virtual void answered(const QVariant& result) { Q_UNUSED(result) }

private:
    void settle();

    QPointer<DialogSession> m_session;
    // Which session is the open one, compared only: it may be gone.
    const DialogSession* m_current = nullptr;
};

// A question with a confirm and an optional cancel button ("退单", "恢复草稿", ...).
// confirmed() after the confirm button; declined() after cancel, Escape or a tap outside
// (the last two only when dismissible). `body`, when set, is shown under the title in place
// of `content` (a field the page reads when confirmed).
class ConfirmAction : public DialogRequest {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(QString content MEMBER m_content NOTIFY changed)
    Q_PROPERTY(QQmlComponent* body MEMBER m_body NOTIFY changed)
    Q_PROPERTY(QString confirm MEMBER m_confirm NOTIFY changed)
    Q_PROPERTY(QString cancel MEMBER m_cancel NOTIFY changed)
    Q_PROPERTY(bool dismissible MEMBER m_dismissible NOTIFY changed)
public:
    using DialogRequest::DialogRequest;

    Q_INVOKABLE void ask();

signals:
    void changed();
    void confirmed();
    void declined();

protected:
    void answered(const QVariant& result) override;

private:
    QString m_title;
    QString m_content;
    QPointer<QQmlComponent> m_body;
    QString m_confirm = QStringLiteral("确定");
    QString m_cancel;
    bool m_dismissible = true;
};

// The bottom sheet of texts with "取消" under them; chosen(index) after a tap on one. A
// sheet without items does not open.
class ChoiceSheet : public DialogRequest {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList items MEMBER m_items NOTIFY changed)
public:
    using DialogRequest::DialogRequest;

    Q_INVOKABLE void open();

signals:
    void changed();
    void chosen(int index);

protected:
    void answered(const QVariant& result) override;

private:
    QStringList m_items;
};

// The text-input dialog: a title over a multi-line field with "取消" and "确认"; confirming it
// empty says "请输入内容" and keeps it open. entered(text) after "确认".
class TextInputAction : public DialogRequest {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(QString hint MEMBER m_hint NOTIFY changed)
    // What the field holds when it opens.
    Q_PROPERTY(QString content MEMBER m_content NOTIFY changed)
    // At most this many characters can be typed (a counter shows); 0 for no limit.
    Q_PROPERTY(int maxLength MEMBER m_maxLength NOTIFY changed)
public:
    using DialogRequest::DialogRequest;

    Q_INVOKABLE void open();

signals:
    void changed();
    void entered(const QString& text);

protected:
    void answered(const QVariant& result) override;

private:
    QString m_title;
    QString m_hint;
    QString m_content;
    int m_maxLength = 0;
};

// The calendar dialog; picked(date) after "确认", the day at midnight local time.
class DatePicker : public DialogRequest {
    Q_OBJECT
    QML_ELEMENT
    // How many years back and forth can be chosen.
    Q_PROPERTY(int yearInterval MEMBER m_yearInterval NOTIFY changed)
public:
    using DialogRequest::DialogRequest;

    Q_INVOKABLE void open();

signals:
    void changed();
    void picked(const QDateTime& date);

protected:
    void answered(const QVariant& result) override;

private:
    int m_yearInterval = 10;
};
