/*
 * Lets QML objects open a dialog and receive its answer as signals. Each subclass passes a dialog
 * file and its properties to show(), which opens a session and routes the result to that
 * subclass's answered(). Results that do not fit are dropped there, except in ConfirmAction, which
 * treats them as declined. A session that disappears without a result only ends the showing state.
 */
#include "dialog_requests.h"

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include "dialogs.h"

DialogRequest::DialogRequest(QObject* parent) : QObject(parent) {}

DialogRequest::~DialogRequest() {
    if (m_session) m_session->abandon();
}

bool DialogRequest::show(const QString& file, QVariantMap properties) {
    if (showing()) return false;
    // The item it is declared in picks the window.
    QQuickItem* context = nullptr;
    // The nearest QQuickItem above this object is used, however many plain objects lie between.
    for (QObject* o = parent(); o && !context; o = o->parent())
        context = qobject_cast<QQuickItem*>(o);
    if (context)
        properties.insert(QStringLiteral("context"), QVariant::fromValue<QObject*>(context));
    // An object not created by QML has no engine of its own, so the context item's engine is the
    // fallback.
    QQmlEngine* engine = qmlEngine(this);
    if (!engine && context) engine = qmlEngine(context);

    // The callback may run after this request is gone; the guarded pointer makes it do nothing
    // then.
    QPointer<DialogRequest> self(this);
    DialogSession* session =
        Dialogs::open(engine, file, std::move(properties), [self](const QVariant& result) {
            if (!self) return;
            // Settle before answering, so that a listener reacting to the answer finds the
            // previous dialog finished and can open another.
            self->settle();
            self->answered(result);
        });
    if (!session) return false;
    m_session = session;
    m_current = session;
    // Abandoned when the session ended: gone without an answer.
    connect(session, &QObject::destroyed, this, [this](QObject* gone) {
        // After an answer m_current is already null or belongs to a newer session, so the old
        // session's destruction changes nothing.
        if (gone == m_current) settle();
    });
    emit showingChanged();
    return true;
}

void DialogRequest::settle() {
    // Reached both from the answer and from the session's destruction; only the first one emits
    // showingChanged().
    if (!m_current) return;
    m_current = nullptr;
    m_session.clear();
    emit showingChanged();
}

void ConfirmAction::ask() {
    QVariantMap options{{QStringLiteral("title"), m_title},
                        {QStringLiteral("content"), m_content},
                        {QStringLiteral("confirm"), m_confirm},
                        {QStringLiteral("cancel"), m_cancel},
                        {QStringLiteral("dismissible"), m_dismissible}};
    if (m_body) options.insert(QStringLiteral("contentWidget"), QVariant::fromValue(m_body.data()));
    show(QStringLiteral("CenterAlert.qml"), options);
}

void ConfirmAction::answered(const QVariant& result) {
    // An invalid result, meaning no button value came back, counts as declined just like false.
    if (result.isValid() && result.toBool())
        emit confirmed();
    else
        emit declined();
}

void ChoiceSheet::open() {
    if (m_items.isEmpty()) return;
    show(QStringLiteral("ActionSheetDialog.qml"), {{QStringLiteral("items"), m_items}});
}

void ChoiceSheet::answered(const QVariant& result) {
    bool ok = false;
    const int index = result.toInt(&ok);
    // The index is checked against the items as they are now, not as they were when the sheet
    // opened. With three items 0 to 2 pass and 3 is dropped.
    if (result.isValid() && ok && index >= 0 && index < m_items.size()) emit chosen(index);
}

void TextInputAction::open() {
    show(QStringLiteral("TextInputDialog.qml"), {{QStringLiteral("title"), m_title},
                                                 {QStringLiteral("hint"), m_hint},
                                                 {QStringLiteral("content"), m_content},
                                                 {QStringLiteral("maxLength"), m_maxLength}});
}

void TextInputAction::answered(const QVariant& result) {
    // Empty text counts as no input, so entered() always carries at least one character going into
    // the limit.
    if (!result.isValid() || !result.canConvert<QString>() || result.toString().isEmpty()) return;
    // The limit holds whatever the dialog let through.
    emit entered(m_maxLength > 0 ? result.toString().left(m_maxLength) : result.toString());
}

void DatePicker::open() {
    show(QStringLiteral("DatePickerDialog.qml"),
         {{QStringLiteral("yearInterval"), m_yearInterval}});
}

void DatePicker::answered(const QVariant& result) {
    // A date from QML may arrive wrapped in a QJSValue, which is unwrapped first; anything that
    // yields no valid date is dropped without a signal.
    const QDateTime date = result.metaType() == QMetaType::fromType<QJSValue>()
                               ? result.value<QJSValue>().toDateTime()
                               : result.toDateTime();
    if (date.isValid()) emit picked(date);
}
