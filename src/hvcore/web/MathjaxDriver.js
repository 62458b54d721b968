// The part of the equation page that talks to the application. It runs as
// MathJax's own configuration block, after `tavloMathjaxSettings` is set,
// and answers through console lines that begin with "tavlo-mathjax:".
(function () {
    'use strict';

    var settings = window.tavloMathjaxSettings || {};
    var scriptTypes = ['math/tex', 'math/asciimath', 'math/mml'];
    var alignments = ['left', 'right', 'center'];
    var lastError = null;

    function post(message) {
        console.log('tavlo-mathjax:' + JSON.stringify(message));
    }

    function noteError(text) {
        if (!lastError)
            lastError = text;
    }

    MathJax.Hub.Config({
        jax: ['input/TeX', 'input/MathML', 'input/AsciiMath', 'output/SVG'],
        extensions: [],
        TeX: { extensions: ['AMSmath.js', 'AMSsymbols.js'] },
        skipStartupTypeset: true,
        showMathMenu: false,
        showProcessingMessages: false,
        messageStyle: 'none',
        displayAlign: 'left',
        displayIndent: '0',
        menuSettings: { zoom: 'None' },
        // Each picture carries its own glyphs, so that it prints by itself.
        SVG: { font: settings.font || 'TeX', useGlobalCache: false, linebreaks: { automatic: false } }
    });

    MathJax.Hub.Register.MessageHook('TeX Jax - parse error', function (message) {
        noteError(String(message[1]));
    });
    MathJax.Hub.Register.MessageHook('MathML Jax - parse error', function (message) {
        noteError(String(message[1]));
    });
    MathJax.Hub.Register.MessageHook('Math Processing Error', function () {
        noteError('Math Processing Error');
    });
    MathJax.Hub.Register.MessageHook('file load error', function (message) {
        noteError('Cannot load ' + String(message[1]));
    });
    MathJax.Hub.Register.StartupHook('End', function () {
        post({ kind: 'ready' });
    });

    function equationBox() {
        return document.getElementById('equation');
    }

    function picture() {
        var box = equationBox();
        return box ? box.querySelector('svg') : null;
    }

    // The picture's box, and how far it reaches below the baseline of its
    // line: a zero-sized inline block beside it sits on that baseline.
    function measure(svg) {
        var rect = svg.getBoundingClientRect();
        var probe = document.createElement('span');
        probe.style.display = 'inline-block';
        probe.style.width = '0';
        probe.style.height = '0';
        svg.parentNode.insertBefore(probe, svg);
        var depth = rect.bottom - probe.getBoundingClientRect().bottom;
        probe.parentNode.removeChild(probe);
        return { width: rect.width, height: rect.height, depth: depth };
    }

    function clearPrintLayout() {
        var root = document.documentElement;
        root.classList.remove('tavlo-print');
        var box = equationBox();
        if (box) {
            box.style.transform = '';
            box.style.width = '';
            box.style.height = '';
            box.style.overflow = '';
        }
    }

    window.tavloMathjax = {
        render: function (id, source, format, fontFamily, fontSizePx, inline, alignment) {
            var box = equationBox();
            if (!box) {
                post({ kind: 'rendered', id: id, error: 'The page has no equation box' });
                return;
            }
            clearPrintLayout();
            lastError = null;
            box.style.fontFamily = fontFamily || '';
            box.style.fontSize = fontSizePx > 0 ? fontSizePx + 'px' : '';
            box.style.textAlign = alignments[alignment] || 'left';
            while (box.firstChild)
                box.removeChild(box.firstChild);
            var script = document.createElement('script');
            script.type = (scriptTypes[format] || scriptTypes[0]) + (inline || format === 2 ? '' : '; mode=display');
            script.text = source;
            box.appendChild(script);
            MathJax.Hub.Queue(['Typeset', MathJax.Hub, box], function () {
                var svg = picture();
                if (lastError || !svg) {
                    post({ kind: 'rendered', id: id, error: lastError || 'Nothing was rendered' });
                    return;
                }
                var size = measure(svg);
                post({ kind: 'rendered', id: id, width: size.width, height: size.height, depth: size.depth });
            });
        },

        // Moves the picture to the top left corner of the page and answers
        // its size in whole pixels, or null without a picture.
        prepareForPrint: function () {
            clearPrintLayout();
            var svg = picture();
            if (!svg)
                return null;
            var root = document.documentElement;
            root.classList.add('tavlo-print');
            window.scrollTo(0, 0);
            var box = equationBox();
            var rect = svg.getBoundingClientRect();
            var boxRect = box.getBoundingClientRect();
            // The box ends with the picture: the line around it would reach
            // further down and spill onto a second page.
            box.style.width = (rect.right - boxRect.left) + 'px';
            box.style.height = (rect.bottom - boxRect.top) + 'px';
            box.style.overflow = 'hidden';
            box.style.transform = 'translate(' + (boxRect.left - rect.left) + 'px, ' + (boxRect.top - rect.top) + 'px)';
            // Pixels to spare, so that rounding never pushes a sliver onto a
            // second page.
            var width = Math.ceil(rect.width) + 2;
            var height = Math.ceil(rect.height) + 2;
            return JSON.stringify({ width: width, height: height });
        },

        endPrint: function () {
            clearPrintLayout();
        }
    };
})();
