pragma Singleton
import QtQuick

// Opens secondary pages as a right-hand panel over the window. The window registers its
// panel host at start; a panel's content closes it with a value by emitting done(result).
QtObject {
    property Item host: null

    // callback(result): result is undefined when the panel was closed by its button or a
    // tap outside.
    function showRightWindow(content, title, widthFlex, properties, callback) {
        if (!host) {
            console.warn("DialogHelper: no panel host");
            return null;
        }
        return host.open(content, title || "", widthFlex || 2.6, properties || {}, callback || null);
    }
}
