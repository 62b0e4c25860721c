// A library with nothing in it but code and data of its own, for the page-alignment check to
// read when it is linked for 4 KB pages.
int pageCheckFixtureData = 1;

int pageCheckFixture() {
    return pageCheckFixtureData;
}
