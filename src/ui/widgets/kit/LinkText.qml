import QtQuick

// "结清证明", the settlement-certificate link of the repayment pages.
OutlinedLink { text: "结清证明" }
