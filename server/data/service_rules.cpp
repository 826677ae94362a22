// Writes the three service-rule documents the platform publishes (files/rules/): the secrecy
// agreement, the general handling guide and the volunteer service rules, one A4 page each. The
// institutions and rules are made up for the demo.
//
// The output is committed and embedded in the server; run generate_service_rules.sh again only
// to change the text. Text is set in WenQuanYi Micro Hei, embedded as a subset.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextStream>

namespace {

const QString kFamily = QStringLiteral("WenQuanYi Micro Hei");

// The file name is complete with its suffix. The title serves twice, as the heading on the page
// and as the title in the PDF's metadata.
struct Document {
    QString file;
    QString title;
    QStringList paragraphs;
};

// Points suit paper: the painter converts them by the resolution of the PDF, so 11 pt at 300 dots
// per inch becomes about 46 dots.
QFont font(int pointSize, bool bold = false) {
    QFont f(kFamily);
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

bool write(const QDir& dir, const Document& doc) {
    const QString path = dir.filePath(doc.file);
    QPdfWriter pdf(path);
    // Page size, resolution and margins are settled before the painter opens, because the drawing
    // area is taken from them.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    pdf.setPageMargins(QMarginsF(22, 25, 22, 25), QPageLayout::Millimeter);
    pdf.setTitle(doc.title);
    pdf.setCreator(QStringLiteral("衡舟调解平台"));
    QPainter p(&pdf);
    // Coordinates are dots inside the margins, with the origin at their top left. A4 less the
    // margins is 166 by 247 mm, about 1961 by 2917 dots.
    const QRect page = p.viewport();
    const int width = page.width();

    p.setFont(font(18, true));
    // Measured and drawn with the same font and flags, so the text fits its box exactly. The
    // bottom of the box then tells where the body may start.
    QRect title = p.boundingRect(QRect(0, 0, width, page.height()), Qt::AlignHCenter, doc.title);
    p.drawText(title, Qt::AlignHCenter, doc.title);
    // 120 dots are about 10 mm.
    int y = title.bottom() + 120;

    p.setFont(font(11));
    // y carries the layout: each paragraph is wrapped to the page width, and the next starts 50
    // dots, about 4 mm, below its real height. Nothing here starts a new page, so all paragraphs
    // and the closing line have to fit on one.
    for (const QString& text : doc.paragraphs) {
        const QRect box = p.boundingRect(QRect(0, y, width, page.height() - y),
                                         Qt::TextWordWrap | Qt::AlignLeft, text);
        p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft, text);
        y = box.bottom() + 50;
    }
    p.setFont(font(10));
    p.drawText(QRect(0, y + 80, width, 100), Qt::AlignRight,
               QStringLiteral("衡舟调解平台　二〇二四年一月"));
    // Ended by hand rather than by the destructor, because this finishes the PDF and its result is
    // what gets reported. If the file could not be opened, the painter was never active and end()
    // returns false.
    const bool ok = p.end();
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the application object, which loads the platform plugin. Fonts need
    // QGuiApplication, but no display is needed this way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: kestrelmed-service-rules OUT_DIR\n";
        return 2;
    }
    QDir out(args.at(1));
    // "." stands for the output directory itself, created with its parents when missing.
    out.mkpath(QStringLiteral("."));

    // Adjacent string literals join into one paragraph, so a break in the source adds neither a
    // space nor a line to the page.
    const Document docs[] = {
        {QStringLiteral("secrecy_agreement.pdf"),
         QStringLiteral("人民调解员保密协议"),
         {QStringLiteral("第一条　调解员在调解工作中知悉的当事人个人信息、财产状况、债权债务情况及"
                         "调解过程，均属保密信息。"),
          QStringLiteral("第二条　调解员不得向案件当事人以外的任何单位或个人透露保密信息，不得将"
                         "保密信息用于调解工作以外的目的。"),
          QStringLiteral("第三条　调解员不得以拍照、录音、复制、截屏等方式私自留存案件材料；因工作"
                         "需要留存的，应在案件办结后及时删除。"),
          QStringLiteral("第四条　调解员应妥善保管平台账号和登录设备，不得转借他人使用；发现账号"
                         "异常的，应立即修改密码并报告所在调解组织。"),
          QStringLiteral("第五条　本协议自调解员在平台确认之日起生效，调解员退出调解组织或注销账户"
                         "后，保密义务继续有效。"),
          QStringLiteral("第六条　违反本协议的，平台有权暂停其接单资格；造成损失的，依法承担相应"
                         "责任。")}},
        {QStringLiteral("handling_guide.pdf"),
         QStringLiteral("通用办案指南"),
         {QStringLiteral("一、接单。调解员应根据本人服务区域和执业能力接单，接单后三个工作日内与"
                         "债务人取得首次联系。"),
          QStringLiteral("二、联系。联系当事人应在每日八时至二十一时之间进行，态度文明，不得使用"
                         "威胁、侮辱或误导性语言，不得联系与案件无关的第三人。"),
          QStringLiteral("三、记录。每次沟通后应及时填写调解记录，如实记载沟通时间、方式、对象及"
                         "当事人意见。"),
          QStringLiteral("四、协议。双方达成还款协议的，应在平台提交协议内容及相关材料，经审核通过"
                         "后生效；协议金额、期数和期限应与当事人确认一致。"),
          QStringLiteral("五、还款。当事人还款后，调解员应在三个工作日内上传还款凭证，不得代收"
                         "任何款项。"),
          QStringLiteral("六、结案。案件结清、撤回或委托期满的，按平台流程办理结案，案件材料由"
                         "平台统一归档。")}},
        {QStringLiteral("volunteer_rules.pdf"),
         QStringLiteral("人民调解志愿服务管理规定"),
         {QStringLiteral("第一条　为规范人民调解志愿服务，保障当事人和志愿者的合法权益，制定本"
                         "规定。"),
          QStringLiteral("第二条　志愿者应完成实名认证和资格认证，经所在调解组织同意后方可开展"
                         "调解服务。"),
          QStringLiteral("第三条　志愿服务坚持自愿、平等、合法、公正的原则，不得向当事人收取任何"
                         "费用或索取财物。"),
          QStringLiteral("第四条　志愿者按平台规则领取办案补贴，补贴通过平台提现至本人银行账户，"
                         "不得委托他人代领。"),
          QStringLiteral("第五条　志愿者有调解中的案件或未结算的账单时，应在办结或结算后方可退出"
                         "或注销账户。"),
          QStringLiteral("第六条　本规定由衡舟调解平台负责解释，自发布之日起施行。")}},
    };
    bool ok = true;
    // write() comes first in the expression, so a failed document does not keep the others from
    // being written, yet the exit code still becomes 1.
    for (const Document& doc : docs) ok = write(out, doc) && ok;
    return ok ? 0 : 1;
}
