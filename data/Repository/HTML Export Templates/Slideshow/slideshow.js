// Shows the exported slides: a list of every slide (folders hold their
// children) and the current one with its clickable areas. Links inside the
// slideshow call the navigation functions below.
(function () {
  "use strict";

  var slides = Array.isArray(window.tavloSlides) ? window.tavloSlides : [];
  var order = [];
  var listLinks = {};
  var current = -1;
  var svgNamespace = "http://www.w3.org/2000/svg";

  function flatten(list) {
    list.forEach(function (slide) {
      if (!slide || typeof slide !== "object") return;
      order.push(slide);
      if (Array.isArray(slide.childHierarchy)) flatten(slide.childHierarchy);
    });
  }

  function element(name, attributes) {
    var node = document.createElement(name);
    Object.keys(attributes || {}).forEach(function (key) { node.setAttribute(key, attributes[key]); });
    return node;
  }

  function buildList(list, parent) {
    list.forEach(function (slide) {
      if (!slide || typeof slide !== "object") return;
      var item = element("li");
      var link = element("a", { href: "#" + encodeURIComponent(slide.uuid || "") });
      if (slide.thumbnail) link.appendChild(element("img", { src: slide.thumbnail, alt: "" }));
      var title = element("span");
      title.textContent = slide.title || "";
      link.appendChild(title);
      link.addEventListener("click", function (event) {
        event.preventDefault();
        goToSlideWithUUID(slide.uuid);
      });
      listLinks[slide.uuid] = link;
      item.appendChild(link);
      if (Array.isArray(slide.childHierarchy) && slide.childHierarchy.length) {
        var children = element("ul");
        buildList(slide.childHierarchy, children);
        item.appendChild(children);
      }
      parent.appendChild(item);
    });
  }

  function linkTitle(area) {
    return Array.isArray(area.tags) && area.tags.length ? area.tags.join(", ") : (area.title || "");
  }

  function imageMapFor(slide, stage, image) {
    var name = "map-" + order.indexOf(slide);
    var map = element("map", { name: name });
    slide.imagemap.forEach(function (area) {
      if (!area.coords) return;
      var spot = element("area", { shape: area.shape === "polygon" ? "poly" : (area.shape || "poly"), coords: area.coords });
      if (area.href) spot.setAttribute("href", area.href);
      spot.setAttribute("alt", linkTitle(area));
      spot.setAttribute("title", linkTitle(area));
      map.appendChild(spot);
    });
    image.setAttribute("usemap", "#" + name);
    stage.appendChild(map);
  }

  function overlayFor(slide, stage) {
    var size = slide.imageSize || {};
    var svg = document.createElementNS(svgNamespace, "svg");
    svg.setAttribute("viewBox", "0 0 " + (size.width || 0) + " " + (size.height || 0));
    slide.svgOverlay.forEach(function (area) {
      var link = document.createElementNS(svgNamespace, "a");
      if (area.href) link.setAttribute("href", area.href);
      var rect = document.createElementNS(svgNamespace, "rect");
      ["x", "y", "width", "height"].forEach(function (key) { rect.setAttribute(key, Number(area[key]) || 0); });
      var tip = document.createElementNS(svgNamespace, "title");
      tip.textContent = linkTitle(area);
      rect.appendChild(tip);
      link.appendChild(rect);
      svg.appendChild(link);
    });
    stage.appendChild(svg);
  }

  function show(index) {
    if (index < 0 || index >= order.length) return;
    if (current >= 0 && listLinks[order[current].uuid]) listLinks[order[current].uuid].classList.remove("current");
    current = index;
    var slide = order[index];
    if (listLinks[slide.uuid]) listLinks[slide.uuid].classList.add("current");
    document.getElementById("slideTitle").textContent = slide.title || "";
    var holder = document.getElementById("activeSlide");
    while (holder.firstChild) holder.removeChild(holder.firstChild);
    if (window.location.hash !== "#" + encodeURIComponent(slide.uuid)) {
      try {
        history.pushState(null, "", "#" + encodeURIComponent(slide.uuid));
      } catch (error) {
        // Some browsers keep no history for local files.
      }
    }
    if (!slide.image) return;
    var stage = element("div", { "class": "stage" });
    var image = element("img", { src: slide.image, alt: slide.title || "" });
    if (slide.imageSize) {
      image.setAttribute("width", Math.round(slide.imageSize.width));
      image.setAttribute("height", Math.round(slide.imageSize.height));
    }
    stage.appendChild(image);
    if (Array.isArray(slide.imagemap) && slide.imagemap.length) imageMapFor(slide, stage, image);
    if (Array.isArray(slide.svgOverlay) && slide.svgOverlay.length) overlayFor(slide, stage);
    holder.appendChild(stage);
  }

  function indexOfUUID(uuid) {
    for (var i = 0; i < order.length; i++) if (order[i].uuid === uuid) return i;
    return -1;
  }

  window.goToSlideWithUUID = function (uuid) { show(indexOfUUID(uuid)); };
  window.goToFirstSlide = function () { show(0); };
  window.goToLastSlide = function () { show(order.length - 1); };
  window.goToPreviousSlide = function () { show(current - 1); };
  window.goToNextSlide = function () { show(current + 1); };

  function showFromLocation() {
    var index = indexOfUUID(decodeURIComponent(window.location.hash.slice(1)));
    show(index >= 0 ? index : 0);
  }

  flatten(slides);
  buildList(slides, document.getElementById("slideList"));
  window.addEventListener("popstate", showFromLocation);
  document.addEventListener("keydown", function (event) {
    if (event.key === "ArrowRight" || event.key === "PageDown") goToNextSlide();
    else if (event.key === "ArrowLeft" || event.key === "PageUp") goToPreviousSlide();
    else if (event.key === "Home") goToFirstSlide();
    else if (event.key === "End") goToLastSlide();
  });
  showFromLocation();
})();
