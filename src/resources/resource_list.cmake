# Every resource the program carries: type, name, file under resources/. Read by the build and by
# the embedding step, so a new resource is added here once.
set(calyx_resource_entries
  JPEG I0 jpeg/I0.jpg
  JPEG I1 jpeg/I1.jpg
  JPEG I2 jpeg/I2.jpg
  JPEG I3 jpeg/I3.jpg
  BITMAP E1 bitmap/E1.bmp
  BITMAP E2 bitmap/E2.bmp
  BITMAP E3 bitmap/E3.bmp
  BITMAP M1 bitmap/M1.bmp
  BITMAP M2 bitmap/M2.bmp
  TEXT INFOEN text/INFOEN.txt
  TEXT INFOIT text/INFOIT.txt
  SETUP PICTURE setup/picture.jpg
  SETUP MASK setup/mask.bmp
  ICON MAINICON icon/MAINICON.ico
)
