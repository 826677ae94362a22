/*
 * Tests the area pickers from the JSON record up: reading and writing areas, the service's paths,
 * the tick selector with its rows and chips, loading through a local HTTP server, and the
 * three-wheel picker. Most tests are tables: a _data slot lists inputs and expected results, and
 * the slot of the same name runs once for each row. Most of them share the small tree of
 * AreaServer::fixtureTree(), and describe() flattens areas to text so that a whole shape fits in
 * one comparison. Expected values depend on that tree's order, so a change to it reaches nearly
 * every table.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "address_list_model.h"
#include "address_model.h"
#include "address_wheel_controller.h"
#include "area_server.h"
#include "await.h"
#include "crafted_server.h"
#include "net/api/base_http.h"
#include "net/service/address_service.h"
#include "test_timing.h"

namespace {

// The server's tree has one root, 中国, which the pickers do not show. Taking its nodes gives the
// three provinces in the form setTopList and setAreas expect.
QList<AddressInfo> fixtureProvinces() {
    return AddressInfo::listFromJson(*JsonText::parse(AreaServer::fixtureTree())).first().nodes;
}

// "name" with "*" when ticked, then its sub-areas in brackets.
QString describe(const AddressInfo& a) {
    QString out = a.text + (a.isSelect ? "*" : "");
    if (a.nodes.isEmpty()) return out;
    QStringList inner;
    for (const AddressInfo& n : a.nodes) inner << describe(n);
    return out + "(" + inner.join(",") + ")";
}
QString describe(const QList<AddressInfo>& list) {
    QStringList out;
    for (const AddressInfo& a : list) out << describe(a);
    return out.join("; ");
}

// Ids come out in the tree's index order, which the tables expect to be depth first: a province,
// its first city, that city's counties, then the next city. The comparison is of ordered lists, so
// an expected list in another order fails.
QStringList tickedIds(const AreaTree& tree) {
    QStringList out;
    for (int i = 0; i < tree.size(); ++i)
        if (tree.node(i).ticked) out << tree.node(i).id;
    return out;
}

// Gives the index of the area within the tree, not its row on screen; -1 when no area has the id.
int areaOf(const AreaTree& tree, const QString& id) {
    for (int i = 0; i < tree.size(); ++i)
        if (tree.node(i).id == id) return i;
    return -1;
}

// Opens the ancestors of the area, as a user would, and gives its row.
int showRow(AddressModel& model, const QString& id) {
    const AreaTree& tree = model.tree();
    const int area = areaOf(tree, id);
    if (area < 0) return -1;
    QList<int> chain;
    // Prepending while walking up puts the province first. An area has a row only while its
    // ancestors are open, so they must be opened from the top: for 330106 that is 33, then 3301.
    // The row is looked up again each time because opening an area moves the rows below it.
    for (int up = tree.node(area).parent; up >= 0; up = tree.node(up).parent) chain.prepend(up);
    for (int up : chain)
        if (!tree.node(up).expanded) model.toggleExpanded(model.rows()->rowOf(up));
    return model.rows()->rowOf(area);
}

// Steps: "box ID" (tick box), "name ID" (tap on the name), "all" (the "全部" row),
// "chip N" (remove the N-th chip).
void run(AddressModel& model, const QStringList& steps) {
    // "box 3301" splits into the verb "box" and the argument "3301"; "all" has an empty argument.
    // Each area is named by id and its row is found just before use, since earlier steps may have
    // opened areas and shifted the rows. An unknown verb fails the test and drops the remaining
    // steps.
    for (const QString& step : steps) {
        const QString verb = step.section(' ', 0, 0);
        const QString arg = step.section(' ', 1);
        if (verb == "box")
            model.toggleTick(showRow(model, arg));
        else if (verb == "name")
            model.tapName(showRow(model, arg));
        else if (verb == "all")
            model.toggleAll();
        else if (verb == "chip")
            model.removeChip(arg.toInt());
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// Lists only the rows now on screen, so areas under a closed parent are missing from it.
QStringList rowNames(const QAbstractItemModel& rows) {
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.index(r, 0).data(AreaRowModel::NameRole).toString();
    return out;
}

QStringList columnNames(AreaColumnModel* column) {
    return column->names();
}

}  // namespace

class TestAddressPickers : public QObject {
    Q_OBJECT

private slots:
    // ---- the record ----
    void recordReads_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shape");
        QTest::newRow("full")
            << QByteArray(
                   R"({"id":"1","text":"浙江","nodes":[{"id":"2","text":"杭州","isSelect":true}],"isSelect":false})")
            << "浙江(杭州*)";
        // Only the id is required. Missing or null text reads as empty and missing nodes as none,
        // so describe() gives an empty string for this row and the next.
        QTest::newRow("keys absent") << QByteArray(R"({"id":"1"})") << "";
        QTest::newRow("nulls") << QByteArray(
                                      R"({"id":"1","text":null,"nodes":null,"isSelect":null})")
                               << "";
        QTest::newRow("unknown keys") << QByteArray(R"({"id":"1","text":"a","pid":3})") << "a";
    }
    void recordReads() {
        QFETCH(QByteArray, json);
        QFETCH(QString, shape);
        const AddressInfo a = AddressInfo::fromJson(*JsonText::parse(json));
        QCOMPARE(a.id, QString("1"));
        QCOMPARE(describe(a), shape);
        QVERIFY(!a.isExpanded);
        // Written back with the four keys, it reads the same.
        const Json written = a.toJson();
        // Exactly four keys may be written: a fifth, such as the isExpanded flag that only the
        // screen needs, would fail here.
        QCOMPARE(written.size(), size_t(4));
        QCOMPARE(describe(AddressInfo::fromJson(written)), shape);
    }

    // Each row breaks one rule of an otherwise readable record. A null is accepted by recordReads,
    // but a value of the wrong type must throw, also when it sits two levels down, instead of
    // being converted or skipped.
    void recordRefuses_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no id") << QByteArray(R"({"text":"a"})");
        QTest::newRow("numeric id") << QByteArray(R"({"id":1,"text":"a"})");
        QTest::newRow("numeric text") << QByteArray(R"({"id":"1","text":5})");
        QTest::newRow("nodes an object") << QByteArray(R"({"id":"1","nodes":{}})");
        QTest::newRow("node a text") << QByteArray(R"({"id":"1","nodes":["2"]})");
        QTest::newRow("flag as text") << QByteArray(R"({"id":"1","isSelect":"true"})");
        QTest::newRow("bad grandchild")
            << QByteArray(R"({"id":"1","nodes":[{"id":"2","nodes":[{"id":false}]}]})");
        QTest::newRow("not an object") << QByteArray(R"(["1"])");
    }
    void recordRefuses() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, AddressInfo::fromJson(*JsonText::parse(json)));
    }

    void recordDepthIsBounded() {
        // The count includes the leaf: nested(1) is the leaf alone and nested(3) wraps it twice.
        // The two calls below sit on either side of the limit, so kMaxDepth levels must read and
        // one more must throw.
        auto nested = [](int levels) {
            QByteArray json = R"({"id":"leaf"})";
            for (int i = 1; i < levels; ++i) json = R"({"id":"n","nodes":[)" + json + "]}";
            return *JsonText::parse(json);
        };
        const AddressInfo deepest = AddressInfo::fromJson(nested(AddressInfo::kMaxDepth));
        QCOMPARE(deepest.nodes.size(), 1);
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 AddressInfo::fromJson(nested(AddressInfo::kMaxDepth + 1)));
    }

    void listReads() {
        // A null list counts as empty, just as an empty array does, while an object in place of
        // the list is refused. The last check pins the whole fixture that the other tests build
        // on.
        QVERIFY(AddressInfo::listFromJson(Json(nullptr)).isEmpty());
        QVERIFY(AddressInfo::listFromJson(Json::array()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, AddressInfo::listFromJson(Json::object()));
        QCOMPARE(describe(fixtureProvinces()),
                 QString("浙江(杭州(西湖,上城),宁波(海曙,江北)); 江苏(南京(玄武),苏州); 海南"));
    }

    void clientMadeAreaStartsTicked() {
        // The constructor with arguments ticks the area, unlike the default one and unlike reading
        // JSON without isSelect. The paths in result() show their stars for areas built on the
        // client.
        const AddressInfo a("1", "浙江", {AddressInfo("2", "杭州", {})});
        QVERIFY(a.isSelect);
        QCOMPARE(describe(a), QString("浙江*(杭州*)"));
        QVERIFY(!AddressInfo().isSelect);
    }

    // ---- the service ----
    void serviceAsksTheTreePaths_data() {
        QTest::addColumn<bool>("simple");
        QTest::addColumn<QString>("path");
        QTest::newRow("full") << false << "/api/user-service/area/getAreaTree";
        QTest::newRow("simple") << true << "/api/user-service/area/getSimpleAreaTree";
    }
    void serviceAsksTheTreePaths() {
        QFETCH(bool, simple);
        QFETCH(QString, path);
        AreaServer server;
        server.answerTree();
        BaseHttp http({server.baseUrl()});
        AddressService service(&http);
        // The reply is the list with the single root, not the provinces: one entry with three
        // nodes. The models take the step down to the provinces.
        const auto out = await(simple ? service.getSimpleAddressData() : service.getAddressData());
        QVERIFY(out.value);
        QCOMPARE(server.lastPath(), path);
        QCOMPARE(server.lastMethod(), QByteArray("GET"));
        QCOMPARE(out.value->size(), 1);
        QCOMPARE(out.value->first().nodes.size(), 3);
    }

    // ---- the selector's rules ----
    void selection_data() {
        QTest::addColumn<QStringList>("initial");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<bool>("all");

        // The whole 浙江 subtree in tree order. Ticking a province ticks everything under it, so
        // many rows expect exactly this list.
        const QStringList zhejiang{"33", "3301", "330106", "330102", "3302", "330203", "330205"};
        QTest::newRow("nothing") << QStringList() << QStringList() << QStringList() << QStringList()
                                 << false;
        QTest::newRow("opened with a province")
            << QStringList{"33"} << QStringList() << QStringList{"浙江"} << zhejiang << false;
        // Ids given at the start tick their own subtrees but do not reach upwards: both counties
        // of 杭州 are ticked, yet the city is not, and each county has its own chip. The same two
        // counties ticked by hand would tick the city, as the rows below show.
        QTest::newRow("opened with counties leaves their city")
            << QStringList{"330106", "330102"} << QStringList() << QStringList{"西湖", "上城"}
            << QStringList{"330106", "330102"} << false;
        QTest::newRow("opened with unknown ids")
            << QStringList{"x", ""} << QStringList() << QStringList() << QStringList() << false;
        // Ticks made by the user do reach upwards. With 杭州 and 宁波 both ticked, 浙江 has no unticked
        // city left and becomes ticked, and the two city chips give way to one for the province.
        QTest::newRow("every city ticks the province")
            << QStringList() << QStringList{"box 3301", "box 3302"} << QStringList{"浙江"}
            << zhejiang << false;
        QTest::newRow("every county by name ticks city and province")
            << QStringList() << QStringList{"name 330106", "name 330102", "box 3302"}
            << QStringList{"浙江"} << zhejiang << false;
        QTest::newRow("one of two cities")
            << QStringList() << QStringList{"box 3201"} << QStringList{"南京"}
            << QStringList{"3201", "320102"} << false;
        // 玄武 is the only county of 南京, so ticking it completes the city. 江苏 stays unticked because
        // 苏州 is not ticked.
        QTest::newRow("the only county ticks its city")
            << QStringList() << QStringList{"box 320102"} << QStringList{"南京"}
            << QStringList{"3201", "320102"} << false;
        // Unticking 西湖 takes the tick from 杭州 and 浙江 as well. What remains is 上城 and the full
        // subtree of 宁波, and a chip stands for the topmost ticked area of each branch, so the
        // chips are 上城 and 宁波.
        QTest::newRow("unticking a county of a ticked province")
            << QStringList{"33"} << QStringList{"box 330106"} << QStringList{"上城", "宁波"}
            << QStringList{"330102", "3302", "330203", "330205"} << false;
        QTest::newRow("unticking a city of a ticked province")
            << QStringList{"33"} << QStringList{"box 3302"} << QStringList{"杭州"}
            << QStringList{"3301", "330106", "330102"} << false;
        QTest::newRow("ticking a ticked area unticks its subtree")
            << QStringList{"33"} << QStringList{"box 33"} << QStringList() << QStringList()
            << false;
        QTest::newRow("all ticks the whole tree")
            << QStringList() << QStringList{"all"} << QStringList{"浙江", "江苏", "海南"}
            << (zhejiang + QStringList{"32", "3201", "320102", "3205", "46"}) << true;
        // One ticked province is not everything, so the first "all" completes the ticks and only
        // the second clears them.
        QTest::newRow("all twice unticks it") << QStringList{"33"} << QStringList{"all", "all"}
                                              << QStringList() << QStringList() << false;
        QTest::newRow("all after some ticks everything")
            << QStringList{"33"} << QStringList{"all"} << QStringList{"浙江", "江苏", "海南"}
            << (zhejiang + QStringList{"32", "3201", "320102", "3205", "46"}) << true;
        QTest::newRow("every province by hand is all")
            << QStringList() << QStringList{"box 33", "box 32", "box 46"}
            << QStringList{"浙江", "江苏", "海南"}
            << (zhejiang + QStringList{"32", "3201", "320102", "3205", "46"}) << true;
        // allSelected follows from the ticks and is not a switch of its own: unticking 海南 after
        // "all" turns it off, just as ticking the three provinces by hand turns it on in the row
        // before.
        QTest::newRow("one province off is not all")
            << QStringList() << QStringList{"all", "box 46"} << QStringList{"浙江", "江苏"}
            << (zhejiang + QStringList{"32", "3201", "320102", "3205"}) << false;
        QTest::newRow("removing a chip unticks its subtree")
            << QStringList{"33", "3201"} << QStringList{"chip 0"} << QStringList{"南京"}
            << QStringList{"3201", "320102"} << false;
        // After the box step the chips are 上城 and 宁波, so chip 0 is 上城. Removing it leaves 杭州 with
        // no ticked county, and only the subtree of 宁波 stays ticked.
        QTest::newRow("removing a county's chip recomputes the ancestors")
            << QStringList{"33"} << QStringList{"box 330106", "chip 0"} << QStringList{"宁波"}
            << QStringList{"3302", "330203", "330205"} << false;
        QTest::newRow("a chip that is not there") << QStringList{"33"} << QStringList{"chip 3"}
                                                  << QStringList{"浙江"} << zhejiang << false;
    }
    void selection() {
        QFETCH(QStringList, initial);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, chips);
        QFETCH(QStringList, ticked);
        QFETCH(bool, all);
        AddressModel model;
        // The tester listens to the model for the rest of the test and fails it when a change
        // breaks the item-model rules, for example rows inserted without the right signals.
        QAbstractItemModelTester rows(model.rows(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester chipRows(model.chips(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The ids are given before there is a tree; the model keeps them and applies them when the
        // list arrives.
        model.setSelectedAddressInfoIds(initial);
        model.setTopList(fixtureProvinces());
        // The spies start only after setTopList, so filling the models is not counted as a reset
        // caused by a tick.
        QSignalSpy confirmed(&model, &AddressModel::confirmed);
        // Chips change one by one: the strip is never rebuilt for a tick.
        QSignalSpy chipsReset(model.chips(), &QAbstractItemModel::modelReset);
        run(model, steps);
        QCOMPARE(chipsReset.count(), 0);
        QCOMPARE(model.chipNames(), chips);
        QStringList shown;
        for (int r = 0; r < model.chips()->rowCount(); ++r)
            shown << model.chips()->index(r).data(AreaChipModel::NameRole).toString();
        QCOMPARE(shown, chips);
        QCOMPARE(tickedIds(model.tree()), ticked);
        QCOMPARE(model.allSelected(), all);
        // The rows on screen show the ticks of their areas.
        for (int r = 0; r < model.rows()->rowCount(); ++r) {
            const QModelIndex row = model.rows()->index(r);
            const int area = model.rows()->areaAt(r);
            QCOMPARE(row.data(AreaRowModel::TickedRole).toBool(), model.tree().node(area).ticked);
        }
        // Ticking alone must not confirm in multi-select mode; result() covers the call to
        // confirm().
        QCOMPARE(confirmed.count(), 0);
    }

    // Any old chips to any new ones, by inserting and removing rows only.
    void chipsFollowBySmallChanges_data() {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QList<int>>("to");
        QTest::newRow("from none") << QList<int>{} << QList<int>{1, 4, 9};
        QTest::newRow("to none") << QList<int>{1, 4, 9} << QList<int>{};
        QTest::newRow("in front") << QList<int>{4, 9} << QList<int>{1, 2, 4, 9};
        QTest::newRow("at the end") << QList<int>{1, 4} << QList<int>{1, 4, 9, 10};
        QTest::newRow("out of the middle") << QList<int>{1, 4, 5, 9} << QList<int>{1, 9};
        // Areas 3 and 7 are in both lists, so two rows are kept. Of the five new areas three are
        // inserted, and of the four old ones two are removed.
        QTest::newRow("interleaved") << QList<int>{1, 3, 5, 7} << QList<int>{2, 3, 6, 7, 8};
        QTest::newRow("all different") << QList<int>{0, 2} << QList<int>{1, 3, 4};
        QTest::newRow("the same") << QList<int>{1, 4} << QList<int>{1, 4};
    }
    void chipsFollowBySmallChanges() {
        QFETCH(QList<int>, from);
        QFETCH(QList<int>, to);
        const AreaTree tree(fixtureProvinces());
        AreaChipModel chips;
        QAbstractItemModelTester tester(&chips,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The starting chips are set with a reset before the spies exist, so the reset count below
        // belongs to update() alone.
        chips.reset(&tree, from);
        QSignalSpy reset(&chips, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&chips, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&chips, &QAbstractItemModel::rowsRemoved);
        chips.update(to);
        QCOMPARE(chips.areas(), to);
        QCOMPARE(reset.count(), 0);
        for (int r = 0; r < chips.rowCount(); ++r)
            QCOMPARE(chips.index(r).data(AreaChipModel::NameRole).toString(),
                     tree.node(to.at(r)).text);
        // Counting the shared areas gives the smallest possible work: every kept chip must stay in
        // place. Removing and inserting a chip that is in both lists would raise both totals and
        // fail the test.
        int kept = 0;
        for (int area : to) kept += from.contains(area) ? 1 : 0;
        int insertedRows = 0;
        // The signal carries parent, first and last, with last included, so a change from row 4 to
        // row 6 counts as three rows. Summing rows leaves the model free to group them into fewer
        // signals.
        for (const auto& args : inserted)
            insertedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
        int removedRows = 0;
        for (const auto& args : removed) removedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
        QCOMPARE(insertedRows, to.size() - kept);
        QCOMPARE(removedRows, from.size() - kept);
    }

    void tickUpdatesRowsInPlace() {
        AddressModel model;
        QAbstractItemModelTester tester(model.rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setTopList(fixtureProvinces());
        // Opening 浙江 and 杭州 puts 西湖 at row 2 and 上城 at row 3. This is done before the spies start,
        // so changes from opening are not counted, and the later showRow finds both ancestors open
        // and toggles nothing.
        const int row = showRow(model, "330106");
        QSignalSpy reset(model.rows(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(model.rows(), &QAbstractItemModel::dataChanged);
        model.toggleTick(row);                       // 西湖
        model.toggleTick(showRow(model, "330102"));  // 上城: 杭州 follows
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 2);
        // The second change reaches up to 杭州's row.
        QCOMPARE(changed.last().at(0).toModelIndex().row(),
                 model.rows()->rowOf(areaOf(model.tree(), "3301")));
        // The second tick also completes 杭州, so its single change runs from the city's row 1 to 上城
        // at row 3. 浙江 at row 0 is outside it because 宁波 is unticked.
        QCOMPARE(changed.last().at(1).toModelIndex().row(), row + 1);
    }

    void initialSelection_data() {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("joined") << "33,3201" << QStringList{"浙江", "南京"};
        // Empty parts between commas are skipped and do not count as ids.
        QTest::newRow("empty parts") << ",3201," << QStringList{"南京"};
        QTest::newRow("none") << "" << QStringList();
    }
    void initialSelection() {
        QFETCH(QString, ids);
        QFETCH(QStringList, chips);
        AddressModel model;
        model.setSelectedAreaIds(ids);
        model.setTopList(fixtureProvinces());
        QCOMPARE(model.chipNames(), chips);
    }

    void serverTicksAreKept() {
        QList<AddressInfo> provinces = fixtureProvinces();
        // Index 2 is 海南, which has no cities. Its isSelect flag alone must give a tick and a chip,
        // with no initial ids set.
        provinces[2].isSelect = true;
        AddressModel model;
        model.setTopList(provinces);
        QCOMPARE(model.chipNames(), QStringList{"海南"});
    }

    // Rows open and close under their area; an area remembers which of its sub-areas were
    // open.
    void expansion() {
        AddressModel model;
        QAbstractItemModelTester tester(model.rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setTopList(fixtureProvinces());
        QCOMPARE(rowNames(*model.rows()), (QStringList{"浙江", "江苏", "海南"}));
        model.toggleExpanded(0);
        // 杭州 is at row 1 once 浙江 is open. The seven rows that result put 江苏 at row 5, which the
        // later toggle uses.
        model.toggleExpanded(1);  // 杭州
        QCOMPARE(rowNames(*model.rows()),
                 (QStringList{"浙江", "杭州", "西湖", "上城", "宁波", "江苏", "海南"}));
        // Depth counts from 0 at the provinces, so a county is at 2.
        QCOMPARE(model.rows()->index(2).data(AreaRowModel::DepthRole).toInt(), 2);
        QVERIFY(model.rows()->index(1).data(AreaRowModel::ExpandedRole).toBool());
        QVERIFY(model.rows()->index(4).data(AreaRowModel::HasNodesRole).toBool());
        QVERIFY(!model.rows()->index(2).data(AreaRowModel::HasNodesRole).toBool());
        model.toggleExpanded(5);  // 江苏
        model.toggleExpanded(0);  // 浙江 closes with its rows
        QCOMPARE(rowNames(*model.rows()), (QStringList{"浙江", "江苏", "南京", "苏州", "海南"}));
        // 浙江 opens again with 杭州 still open under it, while 江苏 was not touched by the closing:
        // three provinces, four cities and two counties make nine rows.
        model.toggleExpanded(0);
        QCOMPARE(rowNames(*model.rows()), (QStringList{"浙江", "杭州", "西湖", "上城", "宁波",
                                                       "江苏", "南京", "苏州", "海南"}));
        // A leaf has nothing to open; a row that is not there is ignored.
        model.toggleExpanded(2);
        model.toggleExpanded(-1);
        model.toggleExpanded(99);
        QCOMPARE(model.rows()->rowCount(), 9);
        QVERIFY(!model.rows()->index(2).data(AreaRowModel::ExpandedRole).toBool());
        // The top list keeps what is open.
        const QList<AddressInfo> kept = model.addressInfoList();
        QVERIFY(kept[0].isExpanded);
        QVERIFY(kept[0].nodes[0].isExpanded);
        QVERIFY(!kept[0].nodes[1].isExpanded);
    }

    void result_data() {
        QTest::addColumn<QStringList>("initial");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("withParent");
        QTest::addColumn<QString>("result");

        QTest::newRow("plain, nothing") << QStringList() << QStringList() << false << "";
        QTest::newRow("plain, a province keeps its sub-areas")
            << QStringList{"33"} << QStringList() << false
            << "浙江*(杭州*(西湖*,上城*),宁波*(海曙*,江北*))";
        // With 西湖 unticked, 杭州 and 浙江 lose their ticks, so the result falls apart into the topmost
        // ticked areas: 上城, 宁波 and 南京. Each keeps its own sub-areas and does not say where it
        // belongs.
        QTest::newRow("plain, topmost ticked of each province")
            << QStringList{"33", "3201"} << QStringList{"box 330106"} << false
            << "上城*; 宁波*(海曙*,江北*); 南京*(玄武*)";
        QTest::newRow("with parents, a province alone")
            << QStringList{"33"} << QStringList() << true << "浙江*";
        // Each ticked area becomes its own path from the province down and ends there: 宁波 is
        // listed without its counties. The ancestors in a path are starred although the tree
        // leaves them unticked, and 浙江 appears twice because two paths go through it.
        QTest::newRow("with parents, one path per ticked area")
            << QStringList{"33", "3201"} << QStringList{"box 330106"} << true
            << "浙江*(杭州*(上城*)); 浙江*(宁波*); 江苏*(南京*)";
        QTest::newRow("with parents, split below the top too")
            << QStringList{"330106", "330102"} << QStringList() << true
            << "浙江*(杭州*(西湖*)); 浙江*(杭州*(上城*))";
        // The paths follow the order of the tree, not of the given ids: 46 comes first in the
        // list, yet 江苏 precedes 海南.
        QTest::newRow("with parents, a province without cities")
            << QStringList{"46", "3205"} << QStringList() << true << "江苏*(苏州*); 海南*";
    }
    void result() {
        QFETCH(QStringList, initial);
        QFETCH(QStringList, steps);
        QFETCH(bool, withParent);
        QFETCH(QString, result);
        AddressModel model;
        model.setWithParent(withParent);
        model.setSelectedAddressInfoIds(initial);
        model.setTopList(fixtureProvinces());
        run(model, steps);
        // The spy starts after the steps, so the single count below belongs to confirm().
        QSignalSpy confirmed(&model, &AddressModel::confirmed);
        model.confirm();
        QCOMPARE(confirmed.count(), 1);
        // The signal's first argument carries the areas as a variant list, which must convert back
        // to the same records and match result() in size.
        const QVariantList areas = confirmed.first().first().toList();
        QCOMPARE(describe(AddressInfo::fromVariantList(areas)), result);
        QCOMPARE(areas.size(), model.result().size());
    }

    // Single-select: a name with sub-areas opens, a leaf is picked at once.
    void singleSelect_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("withParent");
        QTest::addColumn<int>("confirmations");
        QTest::addColumn<QString>("result");
        // A province with cities only opens on a tap, so no confirmation comes and the empty
        // expected result is not compared.
        QTest::newRow("a province opens") << QStringList{"name 32"} << true << 0 << "";
        QTest::newRow("a city, with parents")
            << QStringList{"name 3205"} << true << 1 << "江苏*(苏州*)";
        QTest::newRow("a county, with parents")
            << QStringList{"name 330106"} << true << 1 << "浙江*(杭州*(西湖*))";
        // The tap is on 玄武, but as the only county it also ticks 南京. The result holds the topmost
        // ticked area, so the path ends at the city.
        QTest::newRow("the only county: its city is ticked")
            << QStringList{"name 320102"} << true << 1 << "江苏*(南京*)";
        QTest::newRow("a province without cities")
            << QStringList{"name 46"} << true << 1 << "海南*";
        QTest::newRow("a county, plain") << QStringList{"name 330106"} << false << 1 << "西湖*";
    }
    void singleSelect() {
        QFETCH(QStringList, steps);
        QFETCH(bool, withParent);
        QFETCH(int, confirmations);
        QFETCH(QString, result);
        AddressModel model;
        QAbstractItemModelTester tester(model.rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSingle(true);
        model.setWithParent(withParent);
        model.setTopList(fixtureProvinces());
        QSignalSpy confirmed(&model, &AddressModel::confirmed);
        run(model, steps);
        QCOMPARE(confirmed.count(), confirmations);
        // Without a confirmation the spy is empty, and first() on an empty list is not allowed.
        if (confirmations)
            QCOMPARE(describe(AddressInfo::fromVariantList(confirmed.first().first().toList())),
                     result);
    }

    void singleSelectTapOnAProvinceOpensIt() {
        AddressModel model;
        model.setSingle(true);
        model.setTopList(fixtureProvinces());
        // Row 1 is 江苏. The first tap shows its two cities and the second closes it again; neither
        // may leave a tick behind.
        model.tapName(1);
        QCOMPARE(rowNames(*model.rows()), (QStringList{"浙江", "江苏", "南京", "苏州", "海南"}));
        model.tapName(1);
        QCOMPARE(model.rows()->rowCount(), 3);
        QVERIFY(tickedIds(model.tree()).isEmpty());
    }

    // ---- loading ----
    void selectorLoads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<ViewState>("state");
        QTest::addColumn<QStringList>("rows");
        const QStringList provinces{"浙江", "江苏", "海南"};
        QTest::newRow("a tree") << 200 << AreaServer::envelope(AreaServer::fixtureTree())
                                << ViewState::Idle << provinces;
        // A root without provinces is a valid answer and ends Idle with no rows, while a list
        // without even a root, or null data, ends Empty.
        QTest::newRow("a root without areas")
            << 200 << AreaServer::envelope(R"([{"id":"0","text":"中国"}])") << ViewState::Idle
            << QStringList();
        QTest::newRow("an empty list")
            << 200 << AreaServer::envelope("[]") << ViewState::Empty << QStringList();
        QTest::newRow("no data") << 200 << AreaServer::envelope("null") << ViewState::Empty
                                 << QStringList();
        QTest::newRow("a server failure")
            << 500 << QByteArray("boom") << ViewState::Error << QStringList();
        // The HTTP status is 200 here; the refusal is only in the envelope's code, and it must
        // still end in Error.
        QTest::newRow("a refusal") << 200 << QByteArray(R"({"code":500,"msg":"失败","data":null})")
                                   << ViewState::Error << QStringList();
        QTest::newRow("a malformed area")
            << 200 << AreaServer::envelope(R"([{"id":"0","nodes":[{"id":3}]}])") << ViewState::Error
            << QStringList();
        QTest::newRow("not a list")
            << 200 << AreaServer::envelope(R"({"id":"0"})") << ViewState::Error << QStringList();
    }
    void selectorLoads() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(ViewState, state);
        QFETCH(QStringList, rows);
        AreaServer server;
        server.answer(status, body);
        BaseHttp http({server.baseUrl()});
        AddressService service(&http);
        AddressModel model(&service);
        QAbstractItemModelTester tester(model.rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.getAddressInfo();
        // The request is asynchronous and the server runs in this thread, so no answer can arrive
        // before the event loop runs. Busy is therefore certain here, and the waiting macro below
        // runs the loop until the reply is handled.
        QVERIFY(model.isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), scaledMs(5000));
        QCOMPARE(model.viewState(), state);
        QCOMPARE(rowNames(*model.rows()), rows);
        QCOMPARE(server.lastPath(), QString("/api/user-service/area/getAreaTree"));
    }

    void selectorReloadsAfterFailure() {
        AreaServer server;
        server.answerFailure();
        BaseHttp http({server.baseUrl()});
        AddressService service(&http);
        AddressModel model(&service);
        QAbstractItemModelTester tester(model.rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The ids are set once, before the load that fails. The second load must still apply them,
        // so a failure may not use them up.
        model.setSelectedAreaIds("3201");
        model.setSingle(false);
        model.getAddressInfo();
        QTRY_VERIFY_WITH_TIMEOUT(model.isError(), scaledMs(5000));
        server.answerTree();
        model.getAddressInfo();
        QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));
        QCOMPARE(model.chipNames(), QStringList{"南京"});
        QCOMPARE(model.rows()->rowCount(), 3);
    }

    void singleSelectorAsksTheSimpleTree() {
        AreaServer server;
        server.answerTree();
        BaseHttp http({server.baseUrl()});
        AddressService service(&http);
        AddressModel model(&service);
        // Single mode must be set before loading, since it decides which of the two paths is
        // asked.
        model.setSingle(true);
        model.getAddressInfo();
        QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));
        QCOMPARE(server.lastPath(), QString("/api/user-service/area/getSimpleAreaTree"));
    }

    void wheelModelLoads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<ViewState>("state");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("a tree") << 200 << AreaServer::envelope(AreaServer::fixtureTree())
                                << ViewState::Idle << QStringList{"浙江", "江苏", "海南"};
        QTest::newRow("an empty list")
            << 200 << AreaServer::envelope("[]") << ViewState::Empty << QStringList();
        QTest::newRow("a server failure")
            << 500 << QByteArray("boom") << ViewState::Error << QStringList();
        // The fault is in the root itself, whose text is an array. The wheels do not show the
        // root, but the list is still refused as a whole.
        QTest::newRow("a malformed area")
            << 200 << AreaServer::envelope(R"([{"id":"0","text":[]}])") << ViewState::Error
            << QStringList();
    }
    void wheelModelLoads() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(ViewState, state);
        QFETCH(QStringList, names);
        AreaServer server;
        server.answer(status, body);
        BaseHttp http({server.baseUrl()});
        AddressService service(&http);
        AddressListModel model(&service);
        model.getAddressInfo();
        QVERIFY(model.isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), scaledMs(5000));
        QCOMPARE(model.viewState(), state);
        QStringList got;
        for (const QVariant& v : model.addressListVariant()) got << v.value<AddressInfo>().text;
        QCOMPARE(got, names);
        QCOMPARE(server.lastPath(), QString("/api/user-service/area/getAreaTree"));
    }

    // A value chosen earlier puts the wheels back on it, silently, as far as its names are
    // found.
    void wheelsShowAChosenPath_data() {
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three levels") << "江苏-南京-玄武" << true << "江苏-南京-玄武";
        QTest::newRow("two levels") << "江苏-苏州" << true << "江苏-苏州";
        // 浙江 and 杭州 are found and 滨江 is not, so the third wheel stays on its first item, 西湖, and
        // the call returns false. The path shown is then a valid one but not the one asked for.
        QTest::newRow("unknown county") << "浙江-杭州-滨江" << false << "浙江-杭州-西湖";
        QTest::newRow("unknown province") << "广东-广州" << false << "浙江-杭州-西湖";
        QTest::newRow("nothing chosen") << "" << false << "浙江-杭州-西湖";
    }
    void wheelsShowAChosenPath() {
        QFETCH(QString, names);
        QFETCH(bool, found);
        QFETCH(QString, shown);
        AddressWheelController wheels;
        // The provinces under the tree's root, as the picker's model gives them.
        wheels.setAreas(
            AddressInfo::listFromJson(Json::parse(AreaServer::fixtureTree().toStdString()))
                .first()
                .nodes);
        // The spy starts after setAreas, so the zero count checks showPath alone: moving the
        // wheels from code must not look like a choice by the user.
        QSignalSpy chosen(&wheels, &AddressWheelController::pathChanged);
        QCOMPARE(wheels.showPath(names), found);
        QCOMPARE(wheels.pathText(), shown);
        QCOMPARE(chosen.count(), 0);
    }

    // A reply for a page that is gone reaches nobody, and its transfer stops.
    void closedSelectorDropsItsRequest() {
        // A server that does not answer keeps the request open, so the model is certain to be
        // deleted in the middle of it.
        RawServer server(RawServer::Mode::neverAnswer);
        BaseHttp http({server.baseUrl()});
        AddressService service(&http);
        // Made with new so that the test can delete it while http and service, declared earlier,
        // are still alive.
        auto* model = new AddressModel(&service);
        model->getAddressInfo();
        // Proves that a transfer was running; otherwise the check after the deletion could pass
        // without having tested anything.
        QCOMPARE(http.requestsInFlight(), 1);
        delete model;
        QVERIFY(drain(http));
    }

    // ---- the wheels ----
    void wheels_data() {
        // A turn is written "wheel:item", both counted from 0, so "0:1" moves the first wheel to
        // 江苏. The last column counts the pathChanged signals, one for each accepted turn.
        QTest::addColumn<QStringList>("turns");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("third");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("reports");

        QTest::newRow("at rest") << QStringList() << QStringList{"杭州", "宁波"}
                                 << QStringList{"西湖", "上城"} << QList<int>{0, 0, 0}
                                 << "浙江-杭州-西湖" << 0;
        QTest::newRow("first wheel")
            << QStringList{"0:1"} << QStringList{"南京", "苏州"} << QStringList{"玄武"}
            << QList<int>{1, 0, 0} << "江苏-南京-玄武" << 1;
        QTest::newRow("second wheel")
            << QStringList{"1:1"} << QStringList{"杭州", "宁波"} << QStringList{"海曙", "江北"}
            << QList<int>{0, 1, 0} << "浙江-宁波-海曙" << 1;
        QTest::newRow("third wheel")
            << QStringList{"1:1", "2:1"} << QStringList{"杭州", "宁波"}
            << QStringList{"海曙", "江北"} << QList<int>{0, 1, 1} << "浙江-宁波-江北" << 2;
        // The other wheels do not remember their places: after going to 江苏 and back, 浙江 shows 杭州
        // and 西湖 again, not 宁波 and 江北. All four turns report.
        QTest::newRow("first wheel resets the others")
            << QStringList{"1:1", "2:1", "0:1", "0:0"} << QStringList{"杭州", "宁波"}
            << QStringList{"西湖", "上城"} << QList<int>{0, 0, 0} << "浙江-杭州-西湖" << 4;
        QTest::newRow("second wheel resets the third")
            << QStringList{"2:1", "1:1"} << QStringList{"杭州", "宁波"}
            << QStringList{"海曙", "江北"} << QList<int>{0, 1, 0} << "浙江-宁波-海曙" << 2;
        // 苏州 has no counties, so the third wheel is empty, its index stays 0 and the path has two
        // names.
        QTest::newRow("a city without counties gives two areas")
            << QStringList{"0:1", "1:1"} << QStringList{"南京", "苏州"} << QStringList()
            << QList<int>{1, 1, 0} << "江苏-苏州" << 2;
        // 海南 is selected but has nothing below it, so the path is empty. The turn still reports,
        // with an empty list, which tells the listener that the earlier choice no longer holds.
        QTest::newRow("a province without cities gives nothing")
            << QStringList{"0:2"} << QStringList() << QStringList() << QList<int>{2, 0, 0} << ""
            << 1;
        QTest::newRow("the same item again reports again")
            << QStringList{"1:1", "1:1"} << QStringList{"杭州", "宁波"}
            << QStringList{"海曙", "江北"} << QList<int>{0, 1, 0} << "浙江-宁波-海曙" << 2;
        // No turn here is accepted: there are three provinces (0 to 2), an item cannot be
        // negative, 杭州 has two counties (0 and 1), and there is no fourth wheel. The wheels stay
        // at rest and nothing is reported.
        QTest::newRow("items that are not there")
            << QStringList{"0:3", "1:-1", "2:2", "3:0"} << QStringList{"杭州", "宁波"}
            << QStringList{"西湖", "上城"} << QList<int>{0, 0, 0} << "浙江-杭州-西湖" << 0;
    }
    void wheels() {
        QFETCH(QStringList, turns);
        QFETCH(QStringList, second);
        QFETCH(QStringList, third);
        QFETCH(QList<int>, indexes);
        QFETCH(QString, path);
        QFETCH(int, reports);
        AddressWheelController wheels;
        QAbstractItemModelTester t1(wheels.first(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(wheels.second(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t3(wheels.third(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
        // These spies start before the areas are set, so the first filling must neither report a
        // path nor reset the second column.
        QSignalSpy reported(&wheels, &AddressWheelController::pathChanged);
        QSignalSpy reset(wheels.second(), &QAbstractItemModel::modelReset);
        wheels.setAreasVariant(AddressInfo::toVariantList(fixtureProvinces()));
        for (const QString& turn : turns)
            wheels.turn(turn.section(':', 0, 0).toInt(), turn.section(':', 1).toInt());
        QCOMPARE(columnNames(wheels.first()), (QStringList{"浙江", "江苏", "海南"}));
        QCOMPARE(columnNames(wheels.second()), second);
        QCOMPARE(columnNames(wheels.third()), third);
        QCOMPARE((QList<int>{wheels.firstIndex(), wheels.secondIndex(), wheels.thirdIndex()}),
                 indexes);
        QCOMPARE(wheels.pathText(), path);
        QCOMPARE(reported.count(), reports);
        // The last report must carry the same areas as the path read afterwards. With no reports
        // there is no last entry to read.
        if (reports) {
            QStringList names;
            for (const AddressInfo& a :
                 AddressInfo::fromVariantList(reported.last().first().toList()))
                names << a.text;
            QCOMPARE(names.join("-"), path);
        }
        // The columns change in place, so a wheel can glide from where it stood.
        QCOMPARE(reset.count(), 0);
    }

    void newAreasStartEveryWheelAtItsFirstItemSilently() {
        AddressWheelController wheels;
        QSignalSpy reported(&wheels, &AddressWheelController::pathChanged);
        wheels.setAreas(fixtureProvinces());
        wheels.turn(0, 1);
        wheels.turn(1, 1);
        // Dropping 浙江 makes 江苏 item 0. The wheels stood at 1 and 1, so keeping the old indexes
        // would show 江苏 as gone or end on 苏州; the expected path shows that all three start again
        // at 0.
        wheels.setAreas(fixtureProvinces().mid(1));
        QCOMPARE(wheels.pathText(), QString("江苏-南京-玄武"));
        QCOMPARE((QList<int>{wheels.firstIndex(), wheels.secondIndex(), wheels.thirdIndex()}),
                 (QList<int>{0, 0, 0}));
        wheels.setAreas({});
        QCOMPARE(wheels.first()->rowCount(), 0);
        QCOMPARE(wheels.second()->rowCount(), 0);
        QVERIFY(wheels.path().isEmpty());
        // Both reports come from the two turns; none of the three setAreas calls adds one.
        QCOMPARE(reported.count(), 2);
    }
};

// Runs on a QCoreApplication, so no display is needed, while the event loop that the servers and
// signals depend on is still there. The moc file must follow because the test class with Q_OBJECT
// is declared in a source file.
QTEST_GUILESS_MAIN(TestAddressPickers)
#include "tst_address_pickers.moc"
