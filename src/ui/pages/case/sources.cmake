km_area_sources()
