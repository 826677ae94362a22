import QtQuick

// "查看详情".
OutlinedLink { text: "查看详情" }
