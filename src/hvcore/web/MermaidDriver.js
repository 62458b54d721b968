// The part of the diagram page that talks to the application. It runs after
// mermaid.min.js, once `tavloMermaidSettings` is set, and answers through
// console lines that begin with "tavlo-mermaid:".
(function () {
    'use strict';

    var settings = window.tavloMermaidSettings || {};

    function post(message) {
        console.log('tavlo-mermaid:' + JSON.stringify(message));
    }

    function fail(error) {
        var text = error && error.message ? error.message : String(error);
        post({ kind: 'rendered', error: text || 'Nothing was rendered' });
    }

    function diagramBox() {
        return document.getElementById('diagram');
    }

    function picture() {
        var box = diagramBox();
        return box ? box.querySelector('svg') : null;
    }

    // The diagram at its own size, or narrower to fit the width asked for.
    function sizePicture(svg) {
        var box = svg.viewBox && svg.viewBox.baseVal;
        var rect = svg.getBoundingClientRect();
        var width = box && box.width > 0 ? box.width : rect.width;
        var height = box && box.height > 0 ? box.height : rect.height;
        if (!(width > 0) || !(height > 0))
            return null;
        var maxWidth = Number(settings.maxWidth) || 0;
        if (maxWidth > 0 && width > maxWidth) {
            height = height * maxWidth / width;
            width = maxWidth;
        }
        svg.style.maxWidth = 'none';
        svg.setAttribute('width', String(width));
        svg.setAttribute('height', String(height));
        return { width: width, height: height };
    }

    window.tavloMermaid = {
        // Answers the diagram's size in whole pixels, or null without one.
        prepareForPrint: function () {
            var svg = picture();
            if (!svg)
                return null;
            document.documentElement.classList.add('tavlo-print');
            window.scrollTo(0, 0);
            var rect = svg.getBoundingClientRect();
            // Pixels to spare, so that rounding never pushes a sliver onto
            // a second page.
            return JSON.stringify({ width: Math.ceil(rect.width) + 2, height: Math.ceil(rect.height) + 2 });
        }
    };

    if (typeof mermaid === 'undefined' || !mermaid.render) {
        fail('The diagram library did not load');
        return;
    }
    var sourceBox = document.getElementById('source');
    var box = diagramBox();
    if (!sourceBox || !box) {
        fail('The page has no diagram source');
        return;
    }
    try {
        mermaid.initialize({
            startOnLoad: false,
            securityLevel: 'strict',
            theme: settings.theme || 'default',
            fontFamily: settings.fontFamily || '"DejaVu Sans", sans-serif'
        });
        mermaid.render('tavlo-diagram', sourceBox.textContent).then(function (result) {
            box.innerHTML = result.svg;
            var svg = picture();
            var size = svg ? sizePicture(svg) : null;
            if (!size) {
                fail('Nothing was rendered');
                return;
            }
            post({ kind: 'rendered', width: size.width, height: size.height });
        }, fail);
    } catch (error) {
        fail(error);
    }
})();
