import QtQuick
import QtTest
import Kestrelmed

Item {
    id: root
    width: 400
    height: 600

    Component { id: errorView; ViewStateErrorWidget {} }
    Component { id: emptyView; ViewStateEmptyWidget {} }
    Component { id: noSearchView; ViewStateNoSearchWidget {} }
    Component { id: unAuthView; ViewStateUnAuthWidget {} }

    TestCase {
        name: "StateViews"
        when: windowShown

        function visibleTexts(item) {
            let out = [];
            function walk(node) {
                if (!node.visible) return;
                if (node.text !== undefined && node.objectName === "stateTitle") out.push(node.text);
                if (node.objectName === "stateButton" && node.visible) out.push("[" + node.text + "]");
                for (let i = 0; i < node.children.length; ++i) walk(node.children[i]);
            }
            walk(item);
            return out;
        }

        function test_error_data() {
            return [
                { tag: "time-out", type: ViewState.NetworkTimeOutError, title: "网络异常", texts: ["网络异常", "[重试]"] },
                { tag: "default", type: ViewState.DefaultError, title: "加载失败", texts: ["加载失败", "[重试]"] },
                { tag: "empty", type: ViewState.EmptyError, title: "暂无数据", texts: ["暂无数据", "[重试]"] },
                { tag: "unauthorized", type: ViewState.UnauthorizedError, title: "未登录", texts: ["未登录", "[登录]"] },
            ];
        }
        function test_error(data) {
            const view = createTemporaryObject(errorView, root, { errorType: data.type, title: data.title });
            compare(visibleTexts(view), data.texts);
        }

        function test_retry_calls_back() {
            const view = createTemporaryObject(errorView, root, { errorType: ViewState.NetworkTimeOutError });
            const spy = createTemporaryObject(signalSpy, root, { target: view, signalName: "retry" });
            waitForRendering(view);
            mouseClick(findChild(view, "stateButton"));
            compare(spy.count, 1);
        }

        function test_plain_views() {
            compare(visibleTexts(createTemporaryObject(emptyView, root)), ["暂无数据"]);
            compare(visibleTexts(createTemporaryObject(emptyView, root, { message: "暂无通知" })), ["暂无通知"]);
            compare(visibleTexts(createTemporaryObject(noSearchView, root)), ["无查询结果"]);
            compare(visibleTexts(createTemporaryObject(unAuthView, root)), ["未登录", "[登录]"]);
        }

        Component { id: signalSpy; SignalSpy {} }
    }
}
