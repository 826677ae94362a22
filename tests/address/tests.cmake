# Area pickers.
