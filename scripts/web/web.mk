# The web edition: the program compiled to WebAssembly with Debian's emscripten, from the
# libraries' Debian sources (cached in $(WEB_BUILD)/deps), reusing the content of the Linux
# build, served as a static site and tested in Debian's Chromium. Included from the Makefile.
WEB_BUILD ?= build-web

.PHONY: setup-web web-deps web serve-web test-web bench-web

setup-web:
	@bash scripts/setup.sh --web

# The libraries alone: they need nothing of the Linux build.
web-deps: setup-web
	JOBS=$(JOBS) bash scripts/web/build-deps.sh $(WEB_BUILD)/deps

# The site, in $(WEB_BUILD)/site.
web: build web-deps
	JOBS=$(JOBS) WERROR=$(WERROR) bash scripts/web/site.sh $(WEB_BUILD) $(BUILD)

# Serves the site on http://127.0.0.1:8029/ with the headers its threads need.
serve-web: web
	python3 scripts/web/serve.py $(WEB_BUILD)/site

test-web: web
	bash scripts/web/test.sh $(WEB_BUILD) $(BUILD)

# The web figures in Chromium: bytes before home, time to the first frame and to home, book
# open time, frame times over book 1, the site's size.
bench-web: web
	bash scripts/web/bench.sh $(WEB_BUILD)
